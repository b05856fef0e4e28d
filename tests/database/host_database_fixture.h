#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_database.h"

namespace zulka::test {

// What a run of zulka-db printed (stdout and stderr together) and its exit code.
struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// Runs zulka-db with `arguments` against the test cluster (--server is added), with the given
// environment assignments and neither ZULKA_ROLE_PASSWORD nor ZULKA_SETTINGS inherited.
ProgramRun runZulkaDb(const std::vector<std::string>& arguments,
                      const std::vector<std::pair<std::string, std::string>>& environment = {});

// A host database that zulka-db created on the test cluster, dropped when the object goes.
class HostDatabase {
public:
    static constexpr const char* kRolePassword = "K7QW2ZP4XN9R3TB8VM5LD6HY1JC0F";

    // `data` is the zulka-db data option: {"--demo"} or {"--generate", "...", "--seed", "..."}.
    explicit HostDatabase(const std::vector<std::string>& data = {"--demo"});
    ~HostDatabase();
    HostDatabase(const HostDatabase&) = delete;
    HostDatabase& operator=(const HostDatabase&) = delete;

    const std::string& name() const { return name_; }
    std::string conninfo() const;
    PgConnection connect() const { return connectTo(conninfo()); }

private:
    std::string name_;
};

// A fresh database name for this process.
std::string uniqueDatabaseName(const std::string& purpose);

// The error text of a statement that must fail, "" when it succeeds.
std::string errorOf(PGconn* conn, const std::string& sql);

// The SQLSTATE of a statement that must fail, "" when it succeeds.
std::string sqlStateOf(PGconn* conn, const std::string& sql);

// Asks for a challenge for ZULKA_USER and answers it with a proof of `password`, as the library
// does, in the caller's transaction. Gives "" when the proof is accepted, else the SQLSTATE and
// message of the refusal. `sentProof` receives the proof (hexadecimal) when asked for.
std::string proveRolePassword(PGconn* conn, const std::string& password, std::string* sentProof = nullptr);

// Sends `proof` (hexadecimal) for ZULKA_USER without asking for a new challenge; "" when accepted.
std::string sendRoleProof(PGconn* conn, const std::string& proof);

}  // namespace zulka::test
