// Queries as the search dialogs, the data module and the report pipes use them: statement
// lines, typed fields, navigation, bookmarks and cached edits of a tick column.
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/temporary_query.h"
#include "tests/platform/db/host_schema.h"
#include "tests/support/test_database.h"

namespace zulka::db {
namespace {

// Fixture whose suite shares one host database, so tests that edit data must leave it as they
// found it. Besides the host's tables it adds zulka.tipos: one row with every column filled, and
// one row that is NULL in every column.
class QueryOnDatabase : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The Query objects in the tests are given no
    // connection, so they reach this database without one being passed.
    static void SetUpTestSuite() {
        host_ = std::make_unique<test::HostDatabase>("db_query");
        zulka::test::execute(host_->connection.get(), R"sql(
CREATE TABLE zulka.tipos (n numeric(12,3), i integer, b bigint, d pg_catalog.date, t timestamp(0), v varchar(20),
                          c char(3), l boolean, x bytea);
INSERT INTO zulka.tipos VALUES (12.5, 7, 9000000000, '2024-03-05', '2024-03-05 13:45:10', 'ação', 'ab', true, 'x'),
                               (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
)sql");
    }
    // Drops the host database after the suite's last test.
    static void TearDownTestSuite() { host_.reset(); }

    // The static inline member is shared by all tests of the suite and is defined without an
    // out-of-class definition.
    static inline std::unique_ptr<test::HostDatabase> host_;
};

TEST_F(QueryOnDatabase, StatementLinesAreEditedAndChangingThemClosesTheQuery) {
    Query query;
    // The two comment lines act as markers: later clauses go just after them, at fixed line
    // indexes.
    query.sql().add("SELECT * FROM (");
    query.sql().add("select id, nome from zulka.cliente");
    query.sql().add(")");
    query.sql().add("/* Clausula WHERE */");
    query.sql().add("/* Clausula ORDER BY */");
    query.open();
    EXPECT_EQ(query.recordCount(), 3u);

    query.sql().insert(4, "WHERE \"ID\" > 1");
    EXPECT_FALSE(query.active());
    query.sql().add("ORDER BY \"ID\" DESC");
    EXPECT_EQ(query.sql().text(),
              "SELECT * FROM (\nselect id, nome from zulka.cliente\n)\n/* Clausula WHERE */\nWHERE \"ID\" > 1\n"
              "/* Clausula ORDER BY */\nORDER BY \"ID\" DESC");
    query.open();
    // Only ids 2 and 3 pass "ID" > 1, and DESC puts 3 first. Its NULL name comes back as the text
    // NULL.
    EXPECT_EQ(test::rowsOf(query), (std::vector<std::vector<std::string>>{{"3", "NULL"}, {"2", "Bruno"}}));
    // Index 4 is the WHERE line again. After that erase, the last line is the ORDER BY line, so
    // the statement is back to its first form with all three rows.
    query.sql().erase(4);
    query.sql().erase(query.sql().count() - 1);
    query.open();
    EXPECT_EQ(query.recordCount(), 3u);
    // Only five lines exist, so index 10 is out of range.
    EXPECT_THROW(query.sql().erase(10), std::out_of_range);
    query.sql().clear();
    // An empty statement is only refused when it is opened, not when it is cleared.
    EXPECT_THROW(query.open(), DatabaseError);
}

TEST_F(QueryOnDatabase, FieldsCarryNameLabelTypeAndTypedValues) {
    Query query;
    // NULLS LAST makes the filled row the current one after open, and the all-NULL row the next
    // one.
    query.sql().add("SELECT n, i, b, d, t, v, c, l, x FROM zulka.tipos ORDER BY n NULLS LAST");
    query.open();
    struct Expected {
        const char* name;
        FieldType type;
        const char* text;
    };
    // Names come back upper-case. numeric reads as Float and bigint as Integer. Dates show as
    // day/month/year, char(3) keeps its padding, boolean shows as True, and bytea shows in the
    // server's hex text.
    const Expected expected[] = {
        {"N", FieldType::Float, "12.5"},       {"I", FieldType::Integer, "7"},
        {"B", FieldType::Integer, "9000000000"}, {"D", FieldType::Date, "05/03/2024"},
        {"T", FieldType::DateTime, "05/03/2024 13:45:10"}, {"V", FieldType::Text, "ação"},
        {"C", FieldType::Text, "ab "},         {"L", FieldType::Other, "True"},
        {"X", FieldType::Other, "\\x78"},
    };
    ASSERT_EQ(query.fieldCount(), 9);
    for (int c = 0; c < 9; ++c) {
        SCOPED_TRACE(expected[c].name);
        EXPECT_EQ(query.field(c).fieldName(), expected[c].name);
        EXPECT_EQ(query.field(c).displayLabel(), expected[c].name);
        EXPECT_EQ(query.field(c).dataType(), expected[c].type);
        EXPECT_EQ(query.field(c).asString(), expected[c].text);
        EXPECT_FALSE(query.field(c).isNull());
    }
    // Field names are matched without regard to case: "n" finds N.
    EXPECT_DOUBLE_EQ(query.fieldByName("n").asFloat(), 12.5);
    EXPECT_EQ(query.fieldByName("I").asInteger(), 7);
    // B is typed Integer, but 9000000000 does not fit in 32 bits, so asInteger throws instead of
    // truncating.
    EXPECT_THROW(query.fieldByName("B").asInteger(), std::out_of_range);
    EXPECT_EQ(query.fieldByName("T").asDateTime(), DateTime::fromDateTime(2024, 3, 5, 13, 45, 10));
    // A date column carries a DateTime variant; there is no separate date-only variant type.
    EXPECT_EQ(query.fieldByName("D").value().type(), Variant::Type::DateTime);
    EXPECT_THROW(query.fieldByName("nope"), DatabaseError);
    // The label and the format can be changed on an open query; the name stays "N".
    query.fieldByName("N").setDisplayLabel("Peso");
    query.fieldByName("N").setDisplayFormat("##,###,##0.00");
    EXPECT_EQ(query.fieldByName("N").displayLabel(), "Peso");

    // On the all-NULL row, every field is null, reads as empty text, and reads as 0 through
    // asInteger.
    query.next();
    for (int c = 0; c < 9; ++c) {
        EXPECT_TRUE(query.field(c).isNull());
        EXPECT_EQ(query.field(c).asString(), "");
    }
    EXPECT_EQ(query.fieldByName("I").asInteger(), 0);
}

TEST_F(QueryOnDatabase, NavigationMovesLikeADataset) {
    Query query;
    query.sql().add("SELECT id FROM zulka.cliente ORDER BY id");
    query.open();
    // After open the first row is current, with bof set.
    EXPECT_TRUE(query.bof());
    EXPECT_FALSE(query.eof());
    EXPECT_EQ(query.recNo(), 1u);
    query.next();
    query.next();
    EXPECT_EQ(query.fieldByName("ID").asInteger(), 3);
    EXPECT_FALSE(query.eof());
    // Moving past the last row sets eof but keeps the last row current, so ID still reads 3.
    query.next();
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.fieldByName("ID").asInteger(), 3);
    // prior from eof clears eof and moves one row back, from 3 to 2.
    query.prior();
    EXPECT_FALSE(query.eof());
    EXPECT_EQ(query.recNo(), 2u);
    query.first();
    // prior on the first row sets bof and stays on row 1.
    query.prior();
    EXPECT_TRUE(query.bof());
    EXPECT_EQ(query.recNo(), 1u);
    query.last();
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.recNo(), 3u);
    // moveBy counts relative rows: from row 3, -2 reaches row 1.
    query.moveBy(-2);
    EXPECT_EQ(query.recNo(), 1u);

    // With no matching row, bof and eof are both set and every field reads as null.
    query.sql().setText("SELECT id FROM zulka.cliente WHERE id < 0");
    query.open();
    EXPECT_TRUE(query.bof());
    EXPECT_TRUE(query.eof());
    EXPECT_TRUE(query.isEmpty());
    EXPECT_EQ(query.recordCount(), 0u);
    EXPECT_TRUE(query.fieldByName("ID").isNull());
    query.close();
    // Navigating a closed query is an error, not a no-op.
    EXPECT_THROW(query.next(), DatabaseError);
}

TEST_F(QueryOnDatabase, BookmarksReturnToARowUntilTheQueryReopens) {
    Query query;
    query.sql().add("SELECT id FROM zulka.cliente ORDER BY id");
    query.open();
    query.next();
    // The mark is taken on the second row, id 2.
    const Bookmark mark = query.bookmark();
    query.last();
    // The jump also clears the eof left by last.
    query.gotoBookmark(mark);
    EXPECT_EQ(query.fieldByName("ID").asInteger(), 2);
    EXPECT_FALSE(query.eof());
    // reopen invalidates every bookmark taken before it; using an old one throws.
    query.reopen();
    EXPECT_FALSE(query.bookmarkValid(mark));
    EXPECT_THROW(query.gotoBookmark(mark), DatabaseError);
}

TEST_F(QueryOnDatabase, CachedEditsOfATickColumnAreNeverWrittenBack) {
    Query query;
    // SEL is a constant column of a derived table, so it has no base column to be written to.
    query.sql().add("SELECT T.*  FROM (");
    query.sql().add("select 0 SEL, id from zulka.cliente order by id");
    query.sql().add(") T ");
    query.open();
    // Without cached updates the fields of an open query cannot be set.
    EXPECT_THROW(query.fieldByName("SEL").setValue(1), DatabaseError);  // read-only without cached updates

    query.setCachedUpdates(true);
    query.fieldByName("SEL").setValue(1);
    query.last();
    // The last row is ticked and then unticked, so it ends at 0, as the collected list shows.
    query.fieldByName("SEL").setValue(1);
    query.fieldByName("SEL").setValue(0);
    query.first();
    std::vector<int> ticks;
    for (; !query.eof(); query.next()) ticks.push_back(query.fieldByName("SEL").asInteger());
    EXPECT_EQ(ticks, (std::vector<int>{1, 0, 0}));
    // valueAt reads row 0, column 0 (SEL) without moving, and sees the cached 1.
    EXPECT_EQ(query.valueAt(0, 0), Variant(1));

    query.close();
    query.open();
    EXPECT_EQ(query.fieldByName("SEL").asInteger(), 0);  // the cache went with the close
    // The server table still has its three rows after the cached edits.
    EXPECT_EQ(zulka::test::queryValue(host_->connection.get(), "SELECT count(*) FROM zulka.cliente"), "3");
}

TEST_F(QueryOnDatabase, ParametersAreKeptAcrossEditsAndTyped) {
    Query query;
    query.sql().add("SELECT nome FROM zulka.cliente WHERE id = :ID");
    // Names match without regard to case. A value set now survives the next line being added.
    query.paramByName("id").setAsFloat(1);
    query.sql().add("AND nome = :nome");
    query.paramByName("NOME").setAsString("Ana");
    EXPECT_EQ(query.paramCount(), 2u);
    // The parameter keeps its name as written in the statement, in upper case.
    EXPECT_EQ(query.param(0).name(), "ID");
    query.open();
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Ana");
    // Infinity cannot be sent as a number, so setting it is refused at once.
    EXPECT_THROW(query.paramByName("id").setAsFloat(1.0 / 0.0), DatabaseError);
    query.sql().setText("SELECT :d D FROM DUAL");
    // setText brings in a new parameter d that starts unset.
    EXPECT_FALSE(query.paramByName("d").isSet());
    query.paramByName("d").setAsDateTime(DateTime::fromDate(1899, 12, 29));
    query.open();
    // Day 0 is 30/12/1899, so 29/12/1899 comes back as day -1.
    EXPECT_EQ(query.fieldByName("D").asDateTime().days(), -1.0);
}

TEST_F(QueryOnDatabase, ServerErrorsKeepTheServerTextAndTheQueryUsable) {
    // TemporaryQuery is used through ->, like a pointer to the query it holds.
    TemporaryQuery query;
    query->sql().add("BEGIN ZULKA.FALHA; END;");
    try {
        query->execSql();
        FAIL();
    } catch (const DatabaseError& e) {
        // The message is the server's text unchanged, and the SQLSTATE is kept separately.
        EXPECT_STREQ(e.what(), "ORA-20001: falha de teste");
        EXPECT_EQ(e.sqlState(), "P0001");
    }
    query->sql().setText("UPDATE zulka.cliente SET id = 1 WHERE id = 2");
    // Id 1 already exists, so moving id 2 onto it fails. The next open on the same object still
    // works.
    EXPECT_THROW(query->execSql(), DatabaseError);  // duplicate key
    query->sql().setText("SELECT COUNT(*) N FROM zulka.cliente");
    query->open();
    EXPECT_EQ(query->fieldByName("N").asInteger(), 3);
    query->sql().setText("DELETE zulka.log");
    // open needs a result set. A DELETE has none, so it throws and leaves the query inactive.
    EXPECT_THROW(query->open(), DatabaseError);  // no result set
    EXPECT_FALSE(query->active());
}

}  // namespace
}  // namespace zulka::db
