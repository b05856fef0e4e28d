// The shared routines on the demo host database, through a component that adopted a
// connection of the test's own, as after the host handed its session over.
#include <gtest/gtest.h>

#include "data/u_zulka.h"
#include "platform/db/database.h"
#include "tests/database/host_database_fixture.h"

using namespace zulka::test;
using zulka::db::Variant;

namespace {

class SharedRoutines : public testing::Test {
protected:
    // The whole suite shares one database, one connection and one component. The component, named
    // "Data_Base", adopts the test's connection, so the routines run on the session the tests
    // control.
    static void SetUpTestSuite() {
        database = std::make_unique<HostDatabase>();
        host = std::make_unique<PgConnection>(database->connect());
        component = std::make_unique<zulka::db::Database>("Data_Base");
        component->adopt(host->get());
    }
    // Released in reverse order: the component goes before the connection it adopted, and the
    // connection before the database.
    static void TearDownTestSuite() {
        component.reset();
        host.reset();
        database.reset();
    }
    static PGconn* hostConnection() { return host->get(); }

    static std::unique_ptr<HostDatabase> database;
    static std::unique_ptr<PgConnection> host;
    static std::unique_ptr<zulka::db::Database> component;
};
std::unique_ptr<HostDatabase> SharedRoutines::database;
std::unique_ptr<PgConnection> SharedRoutines::host;
std::unique_ptr<zulka::db::Database> SharedRoutines::component;

}  // namespace

// Runs outside the fixture: for 0 or a negative code NomeEmpresa must answer "<Todas>" without
// querying.
TEST(SharedRoutinesWithoutDatabase, NomeEmpresaOfNoCompanyAsksNothing) {
    // No component is registered here: any statement would fail.
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
}

TEST_F(SharedRoutines, SessionParametersAreReadInOrderWithThePrefixRemovedAndConsumed) {
    execute(hostConnection(),
            "INSERT INTO zulka.zulka_session (name, c_value, n_value) VALUES "
            "('*BDE*DEFAULT COMPANY', '2', 20), ('*BDE*LANGUAGE', '3', 10), ('*BDE*X*BDE*Y', '', 30),"
            "('A*BDE*LATE', 'no', 5), ('*bde*LOWER', 'no', 6)");
    // Only names beginning with upper-case "*BDE*" are read. Every "*BDE*" is stripped, so
    // '*BDE*X*BDE*Y' becomes "XY=". The order follows n_value ascending (10, 20, 30), not
    // insertion order, and each line ends with CRLF.
    EXPECT_EQ(CarregaParametrosSessao(), "LANGUAGE=3\r\nDEFAULT COMPANY=2\r\nXY=\r\n");
    // Rows already read are consumed, so a second call finds nothing.
    EXPECT_EQ(CarregaParametrosSessao(), "");
    // What remains are the two rows that did not match: 'A*BDE*LATE', whose prefix is not at the
    // start, and the lower-case '*bde*LOWER'.
    EXPECT_EQ(queryValue(hostConnection(), "SELECT count(*) FROM zulka.zulka_session"), "2");
    // The table is shared by the whole suite, so it is emptied for later tests.
    execute(hostConnection(), "DELETE FROM zulka.zulka_session");
}

TEST_F(SharedRoutines, NomeEmpresaUpperCasesOnlyAsciiLetters) {
    // ã and í stay lower case, and an unknown code gives an empty string.
    EXPECT_EQ(NomeEmpresa(3), "CHARQUEADA SãO JORGE LTDA");
    EXPECT_EQ(NomeEmpresa(1), "FRIGORíFICO CAMPO VERDE LTDA");
    EXPECT_EQ(NomeEmpresa(999), "");
}

TEST_F(SharedRoutines, BuscaDescricaoReadsTheFirstColumnOfTheFirstRow) {
    const std::string tables = "zulka_ven.romaneio ro, zulka_fin.regiao_venda rv";
    const std::string filter = "rv.sequencial_regiao_venda = ro.sequencial_regiao_venda";
    // Joins the two tables through the filter and looks up romaneio 1001; a key with no row gives
    // null.
    EXPECT_EQ(BuscaDescricao(tables, "rv.nome", "ro.sequencial_romaneio", filter, Variant(1001)).toString(),
              "Exportação - Porto de Santos");
    EXPECT_TRUE(BuscaDescricao(tables, "rv.nome", "ro.sequencial_romaneio", filter, Variant(424242)).isNull());
    // Without a filter: one line, and several rows give the first in the database's order.
    EXPECT_EQ(BuscaDescricao("zulka_fin.regiao_venda", "nome", "1", "", Variant(1)).isNull(), false);
    EXPECT_EQ(BuscaDescricao("zulka_fis.empresa", "razao_social", "sif", "", Variant("4321")).toString(),
              "Frigorífico Campo Verde Ltda");
}

TEST_F(SharedRoutines, EmpresaAtualIsTheSessionsCompanyOrZero) {
    // An empty zulka.empresa setting reads as 0.
    execute(hostConnection(), "SELECT set_config('zulka.empresa', '', false)");
    EXPECT_EQ(EmpresaAtual(), Variant(0));
    execute(hostConnection(), "SELECT zulka.pkg_zulka__set_empresa(2)");
    EXPECT_EQ(EmpresaAtual(), Variant(2));
}

TEST_F(SharedRoutines, DataHoraServidorIsTheServersLocalClock) {
    // The time zone is fixed so that the routine and the expected query read the same local clock.
    execute(hostConnection(), "SET TIME ZONE 'UTC'");
    const double server = DataHoraServidor().days();
    // Counts days, with fractions, from 1899-12-30, the base the test expects days() to use.
    const double expected = std::stod(queryValue(
        hostConnection(), "SELECT extract(epoch FROM localtimestamp OPERATOR(pg_catalog.-) timestamp '1899-12-30') / 86400"));
    // Tolerance of two seconds, expressed in days.
    EXPECT_NEAR(server, expected, 2.0 / 86400);
}
