// The session table: rows the host writes for the library, private to the session that wrote them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "tests/database/host_database_fixture.h"

using namespace zulka::test;

namespace {

// One HostDatabase serves every test of the suite: it is built once in SetUpTestSuite and released
// in TearDownTestSuite. Each test opens its own connections from it, so every connection is a
// separate session on the same database.
class SessionTable : public testing::Test {
protected:
    static void SetUpTestSuite() { db = std::make_unique<HostDatabase>(); }
    static void TearDownTestSuite() { db.reset(); }
    static std::unique_ptr<HostDatabase> db;
};
std::unique_ptr<HostDatabase> SessionTable::db;

// Gives the reading session's '*BDE*' rows as name=value pairs joined by ';' in n_value order,
// with a null c_value shown empty. It gives '' when no row matches, because string_agg yields null
// over no rows and coalesce turns that into ''. For example, rows ('*BDE*LANGUAGE','3',1) and
// ('*BDE*DEFAULT COMPANY','2',2) give "*BDE*LANGUAGE=3;*BDE*DEFAULT COMPANY=2".
const char* const kRows =
    "SELECT coalesce(string_agg(name || '=' || coalesce(c_value, ''), ';' ORDER BY n_value), '') "
    "FROM zulka.zulka_session WHERE name LIKE '*BDE*%'";

}  // namespace

TEST_F(SessionTable, EachSessionSeesAndDeletesOnlyItsOwnRows) {
    const auto host = db->connect();
    const auto other = db->connect();
    execute(host.get(),
            "INSERT INTO zulka.zulka_session (name, c_value, n_value) VALUES "
            "('*BDE*DEFAULT COMPANY', '2', 2), ('*BDE*LANGUAGE', '3', 1), ('OTHER', 'x', 0)");
    execute(other.get(),
            "INSERT INTO zulka.zulka_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)");

    // The host gets its own two rows, ordered by n_value 1 then 2. It does not get the other
    // session's '*BDE*LANGUAGE' row, although that row has the same name.
    EXPECT_EQ(queryValue(host.get(), kRows), "*BDE*LANGUAGE=3;*BDE*DEFAULT COMPANY=2");
    EXPECT_EQ(queryValue(other.get(), kRows), "*BDE*LANGUAGE=2");

    // The pattern would also match the other session's row, yet that row survives below. The
    // 'OTHER' row lies outside the pattern and is the single row the count still finds.
    execute(host.get(), "DELETE FROM zulka.zulka_session WHERE name LIKE '*BDE*%'");
    EXPECT_EQ(queryValue(host.get(), kRows), "");
    EXPECT_EQ(queryValue(host.get(), "SELECT count(*) FROM zulka.zulka_session"), "1");
    EXPECT_EQ(queryValue(other.get(), kRows), "*BDE*LANGUAGE=2");
}

// The inner block closes the gone connection before later connects, so its session has already
// ended when later first reads.
TEST_F(SessionTable, RowsOfEndedSessionsDoNotReachALaterSession) {
    {
        const auto gone = db->connect();
        execute(gone.get(),
                "INSERT INTO zulka.zulka_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)");
    }
    const auto later = db->connect();
    EXPECT_EQ(queryValue(later.get(), kRows), "");
    execute(later.get(),
            "INSERT INTO zulka.zulka_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '1', 1)");
    // Writing cleared what sessions that ended had left behind (poll: the old backend may still be exiting).
    std::string leftovers;
    // Each pass makes a write by inserting and deleting a throwaway '*BDE*X' row, then counts
    // zulka_session_dados. The loop stops at one row. Otherwise it retries every 100 ms for up to
    // 50 passes, about five seconds. leftovers keeps the last count, so a timeout shows it in the
    // expectation.
    for (int attempt = 0; attempt < 50; ++attempt) {
        execute(later.get(),
                "INSERT INTO zulka.zulka_session (name, c_value, n_value) VALUES ('*BDE*X', '', 9);"
                "DELETE FROM zulka.zulka_session WHERE name = '*BDE*X'");
        leftovers = queryValue(later.get(), "SELECT count(*) FROM zulka.zulka_session_dados");
        if (leftovers == "1") break;
        usleep(100'000);
    }
    EXPECT_EQ(leftovers, "1");
}
