#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <utility>

#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "tests/support/test_database.h"

namespace zulka::db::test {

// A small stand-in for the host database on a test database: a zulka schema with orders,
// customers, items, products and lines, the package functions the library calls, the role
// password check and the date settings, created the way the host database writes them
// (unquoted, so in lower case).
void createHostSchema(PGconn* conn);

// The role whose password createHostSchema stores (as a hash) and its password.
inline constexpr const char* kRoleName = "ZULKA_USER";
inline constexpr const char* kRolePassword = "K7Q2M9X4T1B8R5W3Z6P0L2C9V4N7J";

// A fresh test database with the host schema, its connection adopted by a "Data_Base"
// component; destroyed in reverse: the component releases, the connection closes, the database
// goes.
struct HostDatabase {
    explicit HostDatabase(std::string_view purpose);

    zulka::test::TestDatabase database;
    zulka::test::PgConnection connection;
    Database component{"Data_Base"};
};

using Rows = std::vector<std::vector<std::string>>;

// A statement with its parameters and the rows Oracle returns for it (and, when given, the
// column names it reports).
struct OracleCase {
    const char* what;
    const char* sql;
    std::vector<std::pair<const char*, Variant>> params;
    Rows rows;
    std::vector<std::string> columns = {};
};

// A suite sharing one host database whose session ran ZULKA.SET_NLS_PARAMETERS, as the
// library's own connection does. A suite's SetUpTestSuite calls open().
class NlsHostSuite : public ::testing::Test {
protected:
    static void open(std::string_view purpose) {
        host_ = std::make_unique<HostDatabase>(purpose);
        Query nls;
        nls.sql().add("BEGIN ZULKA.SET_NLS_PARAMETERS; END;");
        nls.execSql();
    }
    static void TearDownTestSuite() { host_.reset(); }
    static PGconn* conn() { return host_->connection.get(); }

    // Opens each case's statement and compares its rows (and columns) with Oracle's.
    static void expectOracleRows(const std::vector<OracleCase>& cases);

    static inline std::unique_ptr<HostDatabase> host_;
};

// Every row of an open query, each field as text ("NULL" for a null), from the first row on.
std::vector<std::vector<std::string>> rowsOf(Query& query);

}  // namespace zulka::db::test
