// The data pipe over a query on the private cluster: typed values, the query's own cursor, and a
// query the pipe must not open.
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/query_pipe.h"
#include "platform/report/report.h"
#include "platform/report/value_formatter.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using namespace zulka;
using namespace zulka::report;

namespace {

// The database, its connection and the named db::Database component are created once for the whole
// suite. Each test gets a new query with the three-row statement.
class QueryPipeTest : public ::testing::Test {
protected:
    // The order matters: the test database comes first, then a connection to it, then the
    // component named "Data_Base" that adopts that connection. The query member finds its database
    // through that name.
    static void SetUpTestSuite() {
        database_ = std::make_unique<test::TestDatabase>("query_pipe");
        connection_ = std::make_unique<test::PgConnection>(database_->connect());
        component_ = std::make_unique<db::Database>("Data_Base");
        component_->adopt(connection_->get());
    }
    // Released in reverse order, so the component goes before the connection it adopted, and the
    // connection before the database.
    static void TearDownTestSuite() {
        component_.reset();
        connection_.reset();
        database_.reset();
    }

    // The rows are ordered by product and date. Alcatra has weights 1.5 and 2.25, and its second
    // row has a null lote. Picanha has a weight of 3.
    void SetUp() override {
        query.sql().setText(
            "select produto, descricao, peso, data, lote from (values "
            "(1, 'Alcatra', 1.5::numeric, timestamp '2025-12-09 00:00:00', 'L1'), "
            "(1, 'Alcatra', 2.25, timestamp '2025-12-10 06:00:00', null), "
            "(2, 'Picanha', 3, timestamp '2025-12-11 00:00:00', 'L3')) v(produto, descricao, peso, data, lote) "
            "order by 1, 4");
    }

    static inline std::unique_ptr<test::TestDatabase> database_;
    static inline std::unique_ptr<test::PgConnection> connection_;
    static inline std::unique_ptr<db::Database> component_;
    db::Query query{"Data_Base"};
};

TEST_F(QueryPipeTest, HandsOverTypedValuesAndMovesTheQuerysCursor) {
    query.open();
    QueryPipe pipe(query);
    EXPECT_EQ(pipe.fieldIndex("DESCRICAO"), 1);
    pipe.first();
    EXPECT_EQ(pipe.value(1), Value(QString("Alcatra")));
    EXPECT_EQ(pipe.value(2), Value(1.5));
    EXPECT_EQ(defaultText(pipe.value(3)), "09/12/2025");
    pipe.next();
    // Record numbers start at 1, so after first() and one next() the query stands on row 2.
    EXPECT_EQ(query.recNo(), 2u) << "the query is on the row the pipe reads";
    EXPECT_TRUE(isNull(pipe.value(4)));
    EXPECT_EQ(defaultText(pipe.value(3)), "10/12/2025 06:00:00");
    // The second next() moves past the third and last row, so the pipe reports end of data.
    pipe.next();
    pipe.next();
    EXPECT_TRUE(pipe.eof());
}

// The database, its layer and the report agree on a date-time before 30/12/1899: the whole days
// count backwards and the fraction is the time of day.
TEST_F(QueryPipeTest, ADateTimeBeforeTheEpochPrintsAsTheDatabaseHoldsIt) {
    query.sql().setText("select timestamp '1899-12-29 06:00:00' as data, timestamp '1850-03-01 23:59:30' as outra");
    query.open();
    QueryPipe pipe(query);
    pipe.first();
    // Six in the morning of the day before the epoch is -1.25: one whole day back, with the
    // fraction 0.25 being 6 of 24 hours.
    EXPECT_EQ(pipe.value(0), Value(DateTime{-1.25}));
    const auto formatter = standardFormatter();
    EXPECT_EQ(formatter->format(pipe.value(0), {}), "29/12/1899 06:00:00");
    EXPECT_EQ(formatter->format(pipe.value(0), "dd/mm/yyyy hh:mm"), "29/12/1899 06:00");
    EXPECT_EQ(formatter->format(pipe.value(1), "dddd, dd/mm/yyyy hh:nn:ss"), "sexta-feira, 01/03/1850 23:59:30");
}

TEST_F(QueryPipeTest, AReportOverTheQuerySumsPerGroupAndSeesTheCurrentRowInItsEvents) {
    query.open();
    QueryPipe pipe(query);
    Report report;
    auto& definition = report.definition();
    Group group;
    group.field = "PRODUTO";
    group.header.height = 5;
    Component heading;
    heading.name = "titulo";
    heading.top = 1;
    heading.width = 100;
    group.header.components.push_back(heading);
    QStringList headings;
    // The event reads the description from the query itself, not from the pipe. This shows that,
    // while the report runs, the query stands on the row being printed.
    group.header.beforePrint = [&] {
        const QString name = QString::fromStdString(query.fieldByName("descricao").value().toString());
        headings << name;
        report.definition().find("titulo")->caption = "Produto " + name;
    };
    group.footer.height = 5;
    Component sum;
    sum.type = ComponentType::Calc;
    sum.field = "peso";
    sum.displayFormat = "#,##0.000";
    sum.resetGroup = 0;
    sum.width = 30;
    group.footer.components.push_back(sum);
    definition.groups.push_back(group);
    definition.detail.height = 5;
    report.setDataPipe(&pipe);
    report.produceAll();

    ASSERT_EQ(report.pageCount(), 1);
    EXPECT_EQ(headings, QStringList({"Alcatra", "Picanha"}));
    const QString& text = report.document().pages[0].text;
    // The sum resets per product: Alcatra gives 1.5 + 2.25 = 3.75, printed "3,750", and Picanha
    // gives "3,000". The page text runs these captions and sums together without separators.
    EXPECT_TRUE(text.contains("Produto Alcatra3,750Produto Picanha3,000")) << text.toStdString();
}

// The query was never opened, so producing a page throws and the query is left inactive.
TEST_F(QueryPipeTest, DoesNotOpenAClosedQuery) {
    QueryPipe pipe(query);
    Report report;
    report.definition().detail.height = 5;
    report.setDataPipe(&pipe);
    EXPECT_THROW(report.produceNextPage(), std::runtime_error);
    EXPECT_FALSE(query.active());
}

}  // namespace
