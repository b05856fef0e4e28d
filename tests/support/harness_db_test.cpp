// The database half of the harness: each suite gets a database of its own on a private
// cluster that listens on a unix socket only, with orafce ready.
#include <gtest/gtest.h>

#include "tests/support/test_cluster.h"
#include "tests/support/test_database.h"

using zulka::test::TestDatabase;
using zulka::test::queryValue;

// Each test builds its own TestDatabase named from "harness", so tests never share tables.
TEST(TestHarnessDatabase, ClusterListensOnItsOwnSocketOnly) {
    const TestDatabase db("harness");
    const auto conn = db.connect();
    // An empty listen_addresses means no TCP listener, and the socket folder must be the one
    // testCluster reports.
    EXPECT_EQ(queryValue(conn.get(), "SHOW listen_addresses"), "");
    EXPECT_EQ(queryValue(conn.get(), "SHOW unix_socket_directories"), zulka::test::testCluster().host);
}

TEST(TestHarnessDatabase, EachDatabaseIsFreshAndHasOrafce) {
    const TestDatabase first("harness");
    const auto one = first.connect();
    zulka::test::execute(one.get(), "CREATE TABLE lote (id integer PRIMARY KEY, peso numeric(12,3));"
                                    "INSERT INTO lote VALUES (1, 12.5), (2, NULL)");
    // nvl from orafce turns the NULL into 1, so 12.500 + 1 sums to 13.500, printed with the
    // column's three decimals.
    EXPECT_EQ(queryValue(one.get(), "SELECT sum(nvl(peso, 1)) FROM lote"), "13.500");
    // dual is orafce's one-row table, so this shows the extension came with the template.
    EXPECT_EQ(queryValue(one.get(), "SELECT dummy FROM dual"), "X");

    const TestDatabase second("harness");
    EXPECT_NE(first.name(), second.name());
    const auto two = second.connect();
    // The second database is a new copy of the template, so the first one's table is absent from
    // it.
    EXPECT_EQ(queryValue(two.get(), "SELECT count(*) FROM pg_tables WHERE tablename = 'lote'"), "0");
}

TEST(TestHarnessDatabase, DroppedDatabaseIsGone) {
    std::string name;
    {
        const TestDatabase db("harness");
        // Leaving the block runs the destructor, which drops the database.
        name = db.name();
    }
    // The check runs from the postgres database, since the dropped one can no longer be connected
    // to.
    const auto admin = zulka::test::connectTo(zulka::test::testCluster().conninfo("postgres"));
    EXPECT_EQ(queryValue(admin.get(), "SELECT count(*) FROM pg_database WHERE datname = '" + name + "'"), "0");
}
