/*
 * Provides helpers for tests that need a host database on the test cluster. runZulkaDb builds a
 * shell command line for the program named by ZULKA_DB_PROGRAM, runs it through popen and collects
 * its merged output and exit code. HostDatabase uses runZulkaDb in its constructor to create a
 * uniquely named database, and drops that database in its destructor. The remaining functions work
 * on an open libpq connection: errorOf and sqlStateOf report only failures, while
 * proveRolePassword reads a challenge, computes a proof with db::roleProof and hands it to
 * sendRoleProof.
 */
#include "tests/database/host_database_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/db/role_proof.h"
#include "tests/support/test_cluster.h"

namespace zulka::test {
namespace {

// Wraps text in single quotes for the shell, turning each embedded quote into '\'' (close, escaped
// quote, reopen), so it's becomes 'it'\''s'; every argument and environment value passes through
// here, so spaces and shell characters reach zulka-db unchanged.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Gives the conninfo of the server alone, without a dbname; zulka-db receives it as --server and
// takes the database from --database.
std::string serverConninfo() {
    const auto& cluster = testCluster();
    return "host=" + cluster.host + " port=" + std::to_string(cluster.port) + " user=" + cluster.user;
}

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Keeps the result only when the statement failed: a command or row result gives an empty Result,
// which errorOf and sqlStateOf turn into "", and any other status is returned so its error fields
// can be read.
Result failing(PGconn* conn, const std::string& sql) {
    Result result(PQexec(conn, sql.c_str()), &PQclear);
    const auto status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return Result(nullptr, &PQclear);
    return result;
}

}  // namespace

ProgramRun runZulkaDb(const std::vector<std::string>& arguments,
                      const std::vector<std::pair<std::string, std::string>>& environment) {
    // Starts from env -u so the child does not inherit these two variables from the test process;
    // only the assignments in environment supply them.
    std::string command = "env -u ZULKA_ROLE_PASSWORD -u ZULKA_SETTINGS";
    for (const auto& [name, value] : environment) command += " " + name + "=" + shellQuoted(value);
    command += " " + shellQuoted(ZULKA_DB_PROGRAM) + " --server " + shellQuoted(serverConninfo());
    for (const auto& argument : arguments) command += " " + shellQuoted(argument);
    // Sends stderr into the same pipe, so output holds both streams as the program wrote them.
    command += " 2>&1";

    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot start zulka-db");
    std::array<char, 4096> buffer{};
    // Reads until fread returns 0, at end of output or on error.
    while (const auto read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    // pclose returns a wait status; a child that did not exit normally, for example one killed by
    // a signal, is reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string uniqueDatabaseName(const std::string& purpose) {
    static std::atomic<int> counter{0};
    // The third call in process 4120 with "host" gives h_host_4120_3; the pid separates concurrent
    // test processes and the atomic counter separates fixtures within one process.
    return "h_" + purpose + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

HostDatabase::HostDatabase(const std::vector<std::string>& data) : name_(uniqueDatabaseName("host")) {
    std::vector<std::string> arguments = {"--database", name_, "create"};
    arguments.insert(arguments.end(), data.begin(), data.end());
    // The role password reaches the child only through its environment; on a nonzero exit the
    // whole output goes into the exception so the test log shows why creation failed.
    const auto run = runZulkaDb(arguments, {{"ZULKA_ROLE_PASSWORD", kRolePassword}});
    if (run.exitCode != 0) throw std::runtime_error("zulka-db failed:\n" + run.output);
}

HostDatabase::~HostDatabase() {
    try {
        // Drops the database through a separate connection to the postgres database, because a
        // database cannot be dropped while connected to it; WITH (FORCE) ends sessions a test left
        // open.
        const auto admin = connectTo(testCluster().conninfo("postgres"));
        execute(admin.get(), "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception& e) {
        // Reports the failure instead of throwing, since an exception leaving a destructor would
        // terminate the test run.
        std::fprintf(stderr, "could not drop host database %s: %s\n", name_.c_str(), e.what());
    }
}

std::string HostDatabase::conninfo() const { return testCluster().conninfo(name_); }

std::string errorOf(PGconn* conn, const std::string& sql) {
    const auto result = failing(conn, sql);
    return result ? PQresultErrorMessage(result.get()) : "";
}

std::string sqlStateOf(PGconn* conn, const std::string& sql) {
    const auto result = failing(conn, sql);
    return result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : "";
}

std::string sendRoleProof(PGconn* conn, const std::string& proof) {
    const char* values[] = {"ZULKA_USER", proof.c_str()};
    const Result result(PQexecParams(conn, "SELECT zulka.enable_role($1, $2)", 2, nullptr, values, nullptr, nullptr, 0),
                        &PQclear);
    if (PQresultStatus(result.get()) == PGRES_TUPLES_OK) return "";
    const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    return std::string(state ? state : "?????") + " " + PQresultErrorMessage(result.get());
}

std::string proveRolePassword(PGconn* conn, const std::string& password, std::string* sentProof) {
    const char* role[] = {"ZULKA_USER"};
    const Result challenge(PQexecParams(conn, "SELECT sal, iteracoes, desafio FROM zulka.role_challenge($1)", 1,
                                        nullptr, role, nullptr, nullptr, 0),
                           &PQclear);
    if (PQresultStatus(challenge.get()) != PGRES_TUPLES_OK)
        return std::string(PQresultErrorField(challenge.get(), PG_DIAG_SQLSTATE)) + " " +
               PQresultErrorMessage(challenge.get());
    // Reads the columns in the order of the SELECT: salt and challenge arrive as hexadecimal and
    // are decoded, the iteration count is parsed with atoi, and the proof is hex-encoded again for
    // sending.
    const std::string proof = db::toHex(db::roleProof("zulka_user", password, db::fromHex(PQgetvalue(challenge.get(), 0, 0)),
                                                      std::atoi(PQgetvalue(challenge.get(), 0, 1)),
                                                      db::fromHex(PQgetvalue(challenge.get(), 0, 2))));
    if (sentProof) *sentProof = proof;
    return sendRoleProof(conn, proof);
}

}  // namespace zulka::test
