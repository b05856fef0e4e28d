/*
 * Provides the libpq helpers the tests use, and TestDatabase, which copies the cluster's template
 * into a uniquely named database and drops it again on destruction. Every statement goes through
 * run, which turns any status other than command OK or tuples OK into std::runtime_error carrying
 * the server's message. Creating and dropping databases is done from a separate connection to the
 * cluster's postgres database.
 */
#include "tests/support/test_database.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <stdexcept>

#include "tests/support/test_cluster.h"

namespace zulka::test {
namespace {

using PgResult = std::unique_ptr<PGresult, decltype(&PQclear)>;

PgResult run(PGconn* conn, const std::string& sql) {
    PgResult result(PQexec(conn, sql.c_str()), &PQclear);
    const auto status = PQresultStatus(result.get());
    // Both success statuses are accepted so that one helper serves both statements and queries;
    // with several statements in one string, PQexec returns only the last result.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error("SQL failed: " + std::string(PQerrorMessage(conn)) + "\n" + sql);
    return result;
}

std::string databaseName(std::string_view purpose) {
    static std::atomic<int> counter{0};
    std::string name = "t_";
    for (const char c : purpose)
        name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
    // For example, purpose "My Suite!" gives t_my_suite_, then the pid and a per-process counter,
    // as in t_my_suite__4242_1. The cleaned purpose is capped at 40 characters, which keeps the
    // name well under PostgreSQL's 63-byte identifier limit.
    return name.substr(0, 40) + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

}  // namespace

const char* const kOracleSearchPath = "oracle, pg_catalog, \"$user\", public";

PgConnection connectTo(const std::string& conninfo) {
    PgConnection conn(PQconnectdb(conninfo.c_str()), &PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error("cannot connect (" + conninfo + "): " + PQerrorMessage(conn.get()));
    return conn;
}

void execute(PGconn* conn, const std::string& sql) {
    run(conn, sql);
}

std::string queryValue(PGconn* conn, const std::string& sql) {
    const PgResult result = run(conn, sql);
    if (PQntuples(result.get()) < 1 || PQnfields(result.get()) < 1)
        throw std::runtime_error("query returned no value: " + sql);
    // A NULL first cell gives "", which cannot be told apart from an empty string.
    return PQgetisnull(result.get(), 0, 0) ? std::string() : PQgetvalue(result.get(), 0, 0);
}

TestDatabase::TestDatabase(std::string_view purpose) : name_(databaseName(purpose)) {
    const auto& cluster = testCluster();
    const auto admin = connectTo(cluster.conninfo("postgres"));
    // name_ holds only lowercase letters, digits and underscores, so it can be spliced in without
    // quoting.
    execute(admin.get(), "CREATE DATABASE " + name_ + " TEMPLATE " + cluster.templateDatabase);
    // As on the host's database: orafce's Oracle functions take precedence over the built-in ones.
    execute(admin.get(), "ALTER DATABASE " + name_ + " SET search_path TO " + kOracleSearchPath);
}

TestDatabase::~TestDatabase() {
    try {
        const auto admin = connectTo(testCluster().conninfo("postgres"));
        // WITH (FORCE) ends sessions still open on the database, such as a connection a test kept,
        // which would otherwise block the drop.
        execute(admin.get(), "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception& e) {
        // A destructor must not throw, so a failure is only reported on stderr.
        std::fprintf(stderr, "could not drop test database %s: %s\n", name_.c_str(), e.what());
    }
}

std::string TestDatabase::conninfo() const {
    return testCluster().conninfo(name_);
}

}  // namespace zulka::test
