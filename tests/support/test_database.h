#pragma once

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <string_view>

namespace zulka::test {

// The search path of every test database, as the host database sets it.
extern const char* const kOracleSearchPath;

// A libpq connection of the test's own, closed when it goes out of scope.
using PgConnection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

// Opens a connection; a failure ends the test with the server's message.
PgConnection connectTo(const std::string& conninfo);

// Runs one or more statements on `conn`; throws with the server's message on error.
void execute(PGconn* conn, const std::string& sql);

// Runs a query that returns one value and gives it as text ("" for NULL).
std::string queryValue(PGconn* conn, const std::string& sql);

// A fresh database on the test cluster, copied from the template (orafce installed, its schema
// `oracle` first in the search path), and
// dropped again when the object goes. Create one per test suite in SetUpTestSuite.
class TestDatabase {
public:
    explicit TestDatabase(std::string_view purpose = "test");
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& name() const { return name_; }
    std::string conninfo() const;
    PgConnection connect() const { return connectTo(conninfo()); }

private:
    std::string name_;
};

}  // namespace zulka::test
