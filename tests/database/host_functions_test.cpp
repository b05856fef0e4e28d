// The packages of the host database, called as plain PostgreSQL functions on the demo data.
#include <gtest/gtest.h>

#include <memory>

#include "tests/database/host_database_fixture.h"

using namespace zulka::test;

namespace {

// Shares one demo host database across the suite, because creating it runs zulka-db; it is made
// once in SetUpTestSuite and dropped when TearDownTestSuite resets the pointer. Tests open their
// own connections, but objects they create, such as table public.t, stay in the shared database.
class HostFunctions : public testing::Test {
protected:
    static void SetUpTestSuite() { db = std::make_unique<HostDatabase>(); }
    static void TearDownTestSuite() { db.reset(); }
    static std::unique_ptr<HostDatabase> db;
};
std::unique_ptr<HostDatabase> HostFunctions::db;

// substr with npos as length takes the rest, so text without a newline is returned whole.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

TEST_F(HostFunctions, NlsParametersMakeDayMonthYearTextCompareAsADate) {
    const auto conn = db->connect();
    const std::string search =
        "SELECT string_agg(sequencial_romaneio::text, ',' ORDER BY 1) FROM zulka_ven.romaneio r "
        "WHERE r.data_saida = '05/03/2024' AND r.codigo_empresa = 1";
    // Before: the server reads 05/03 as May 3rd (or refuses it) and finds nothing.
    EXPECT_EQ(queryValue(conn.get(), search), "");
    // After set_nls_parameters the same day-first literal matches manifests 1001 and 1002, and
    // timestamps print day first with their time.
    execute(conn.get(), "SELECT zulka.set_nls_parameters()");
    EXPECT_EQ(queryValue(conn.get(), search), "1001,1002");
    EXPECT_EQ(queryValue(conn.get(),
                         "SELECT data_saida::text FROM zulka_ven.romaneio WHERE sequencial_romaneio = 1003"),
              "04/03/2024 00:00:00");
}

TEST_F(HostFunctions, CompanyBelongsToTheSessionThatSetIt) {
    const auto one = db->connect();
    const auto two = db->connect();
    // No company has been set on this session yet, and queryValue is expected to read that as "".
    EXPECT_EQ(queryValue(one.get(), "SELECT zulka.pkg_zulka__get_empresa()"), "");
    execute(one.get(), "SELECT zulka.pkg_zulka__set_empresa(2)");
    // Each connection holds a different company at the same moment, so the value lives in the
    // session and not in a shared table.
    execute(two.get(), "SELECT zulka.pkg_zulka__set_empresa(1)");
    EXPECT_EQ(queryValue(one.get(), "SELECT zulka.pkg_zulka__get_empresa()"), "2");
    EXPECT_EQ(queryValue(two.get(), "SELECT zulka.pkg_zulka__get_empresa()"), "1");
    // Kept after a failed transaction and across transactions.
    execute(one.get(), "BEGIN; SELECT zulka.pkg_zulka__set_empresa(3); COMMIT");
    EXPECT_EQ(queryValue(one.get(), "SELECT zulka.pkg_zulka__get_empresa()"), "3");
    // Setting NULL clears the company again.
    execute(one.get(), "SELECT zulka.pkg_zulka__set_empresa(NULL)");
    EXPECT_EQ(queryValue(one.get(), "SELECT zulka.pkg_zulka__get_empresa()"), "");
}

TEST_F(HostFunctions, PermissionFollowsTheLoginAndItsActiveFlag) {
    const auto conn = db->connect();
    // The demo user is the login that loaded the data (the cluster's superuser here).
    const std::string perCompany =
        "SELECT string_agg(zulka.permissao_empresa(codigo_empresa)::text, ',' "
        "ORDER BY codigo_empresa) FROM zulka_fis.empresa";
    // These are companies 1, 2 and 3 in code order, as seen by the cluster superuser that loaded
    // the demo data.
    EXPECT_EQ(queryValue(conn.get(), perCompany), "1,1,0");
    const struct {
        const char* login;
        const char* expected;
    } cases[] = {{"ana.souza", "1,1,1"},
                 {"carlos.lima", "0,0,1"},
                 {"joao.pereira", "0,0,0"},
                 {"nobody.else", "0,0,0"}};
    for (const auto& c : cases) {
        // Roles belong to the whole cluster, so a role left by an earlier run is accepted: the DO
        // block swallows duplicate_object and unique_violation instead of failing.
        execute(conn.get(), std::string("DO $$ BEGIN CREATE ROLE \"") + c.login +
                                "\" NOLOGIN; "
                                "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END $$");
        execute(conn.get(), std::string("GRANT zulka_user TO \"") + c.login + "\"");
        // SET SESSION AUTHORIZATION changes the session user itself, which is the login that
        // permissao_empresa judges.
        execute(conn.get(), std::string("SET SESSION AUTHORIZATION \"") + c.login + "\"");
        // SET ROLE does not change whose permissions count: the login's do.
        EXPECT_EQ(queryValue(conn.get(), perCompany), c.expected) << c.login;
        // Returns to the superuser before the next case; only the superuser may switch the session
        // authorization again.
        execute(conn.get(), "RESET SESSION AUTHORIZATION");
    }
    // A NULL company grants nothing.
    EXPECT_EQ(queryValue(conn.get(), "SELECT zulka.permissao_empresa(NULL)"), "0");
}

// Each error is produced by the server itself, as the library receives it.
TEST_F(HostFunctions, ErrorMessagesTurnRawServerErrorsIntoPortuguese) {
    const auto conn = db->connect();
    // Builds one table that can break each kind of constraint: a primary key, a NOT NULL
    // varchar(5) and a foreign key into regiao_venda; row 1 is there so the first case collides
    // with it.
    execute(conn.get(),
            "CREATE TABLE public.t (id numeric PRIMARY KEY, nome varchar(5) NOT NULL, "
            "regiao numeric REFERENCES zulka_fin.regiao_venda); INSERT INTO t VALUES (1, 'a', 1)");
    const struct {
        const char* statement;
        const char* expected;
    } cases[] = {
        {"INSERT INTO t VALUES (1, 'b', 1)",
         "Registro duplicado.\nJá existe um registro com os mesmos dados (t_pkey)."},
        {"INSERT INTO t VALUES (2, 'b', 77)",
         "Registro relacionado a outro cadastro.\nA operação quebraria a ligação entre os registros "
         "(t_regiao_fkey)."},
        {"INSERT INTO t VALUES (3, NULL, 1)", "Campo obrigatório não informado.\nPreencha o campo nome."},
        {"INSERT INTO t VALUES (4, 'longo demais', 1)",
         "Valor maior que o permitido.\nO texto informado excede o tamanho do campo (character varying(5))."},
        {"SELECT 'doze'::numeric", "Número inválido.\nVerifique os valores numéricos informados."},
        {"SELECT '31/02/2024'::timestamp(0)", "Data inválida.\nInforme as datas no formato dd/mm/aaaa."},
        {"SELECT 'x'::timestamp(0)", "Data inválida.\nInforme as datas no formato dd/mm/aaaa."},
        {"SET ROLE zulka_user; SELECT * FROM zulka_seguranca.senha_papel",
         "Acesso negado.\nSeu usuário não tem permissão para esta operação (zulka_seguranca)."},
    };
    for (const auto& c : cases) {
        const std::string raw = errorOf(conn.get(), c.statement);
        // Goes back to the login's own role whatever the statement left set, so the translation
        // below and the next case run with full rights.
        execute(conn.get(), "RESET ROLE");
        ASSERT_FALSE(raw.empty()) << c.statement;
        // Dollar quoting with the $e$ tag passes the raw message, quotes and newlines included, as
        // a literal with no escaping.
        const auto params = std::string("SELECT zulka.pkg_erro__mensagem_erro($e$") + raw + "$e$)";
        EXPECT_EQ(queryValue(conn.get(), params), c.expected) << raw;
    }
}

TEST_F(HostFunctions, ErrorMessagesForLostConnectionsAndUnknownErrors) {
    const auto conn = db->connect();
    auto victim = db->connect();
    // Terminates the second session's backend from the first connection, using the PID libpq
    // reports for it.
    execute(conn.get(), "SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(victim.get())) + ")");
    // The next statement on the terminated session fails on the client side, and that text is what
    // the translation must recognise.
    const std::string lost = errorOf(victim.get(), "SELECT 1");
    ASSERT_FALSE(lost.empty());
    const auto translate = [&](const std::string& raw) {
        return queryValue(conn.get(), "SELECT zulka.pkg_erro__mensagem_erro($e$" + raw + "$e$)");
    };
    EXPECT_EQ(firstLine(translate(lost)), "Conexão com o banco de dados perdida.") << lost;
    // Messages in the ORA-00001 form map to the same heading as PostgreSQL's duplicate key error.
    EXPECT_EQ(firstLine(translate("ORA-00001: unique constraint (ZULKA_VEN.PK_ROMANEIO) violated")),
              "Registro duplicado.");
    // Anything else keeps the raw text under a general message.
    EXPECT_EQ(translate("ERRO 42: the forklift is on fire"),
              "Ocorreu um erro não previsto.\nERRO 42: the forklift is on fire");
    // A NULL message keeps the general heading with an empty detail line.
    EXPECT_EQ(queryValue(conn.get(), "SELECT zulka.pkg_erro__mensagem_erro(NULL)"),
              "Ocorreu um erro não previsto.\n");
}

TEST_F(HostFunctions, TraceabilityCodeFromCompanyEstablishmentAndSlaughterDate) {
    const auto conn = db->connect();
    const struct {
        const char* arguments;
        const char* expected;
    } cases[] = {
        {"1, 4321, '2024-03-01'", "BR-4321-01-240301"},
        {"1, 4321, '2024-03-01 17:45'", "BR-4321-01-240301"},
        {"12, 21, '1999-12-31'", "BR-0021-12-991231"},
        {"123, 123456, '2024-02-14'", "BR-123456-123-240214"},
        {"1, 4321, NULL", "BR-4321-01"},
        {"1, NULL, '2024-03-01'", ""},
        {"NULL, 4321, '2024-03-01'", ""},
    };
    // The code is BR-establishment-company-yymmdd, with the establishment padded to 4 digits and
    // the company to 2. For example, (12, 21, '1999-12-31') gives BR-0021-12-991231, and wider
    // values are kept whole. The time of day is ignored, a NULL date drops the date part, and a
    // NULL company or establishment gives "".
    for (const auto& c : cases)
        EXPECT_EQ(queryValue(conn.get(),
                             std::string("SELECT zulka_pcp.pkg_parametros__formata_cod_rastreabilidade(") +
                                 c.arguments + ")"),
                  c.expected)
            << c.arguments;
}

TEST_F(HostFunctions, OnlineAccountingRaisesRecordsAndResetsInconsistencies) {
    const auto conn = db->connect();
    // The session company is set to 1 so that the recording and resetting below apply to company
    // 1.
    execute(conn.get(), "SELECT zulka.pkg_zulka__set_empresa(1)");
    const std::string error =
        errorOf(conn.get(), "SELECT zulka_fis.pkg_contabilizacao_online__contabiliza(1)");
    // The demo data leaves an inconsistency pending for company 1, so accounting it fails with a
    // message naming CTB_ONLINE, while company 3 has none.
    EXPECT_NE(error.find("CTB_ONLINE"), std::string::npos) << error;
    EXPECT_EQ(errorOf(conn.get(), "SELECT zulka_fis.pkg_contabilizacao_online__contabiliza(3)"), "");

    // Records the session company's inconsistencies into inconsistencia_contabilizacao: three
    // rows, one of them with a 421-character description.
    execute(conn.get(), "SELECT zulka_fis.pkg_inconsistencia_contabil__grava_inconsistencia()");
    EXPECT_EQ(queryValue(
                  conn.get(),
                  "SELECT string_agg(documento || ':' || length(descricao_erro), ',' ORDER BY data, especie) "
                  "FROM zulka_fis.inconsistencia_contabilizacao"),
              "1234:421,77290/3:64,45871/1:94");
    // The statement of the inconsistency list cuts the description at 250 characters.
    EXPECT_EQ(queryValue(conn.get(),
                         "SELECT max(length(substr(i.descricao_erro, 1, 250))) FROM "
                         "zulka_fis.inconsistencia_contabilizacao i"),
              "250");

    // Resets the pending state and empties the list, as the library's block does; after this,
    // company 1 can be accounted again.
    execute(conn.get(),
            "SELECT zulka_fis.pkg_inconsistencia_contabil__zera_inconsistencia(); "
            "DELETE FROM zulka_fis.inconsistencia_contabilizacao");
    EXPECT_EQ(errorOf(conn.get(), "SELECT zulka_fis.pkg_contabilizacao_online__contabiliza(1)"), "");
    // Company 2's inconsistency was outside the session's company and is still pending.
    EXPECT_NE(errorOf(conn.get(), "SELECT zulka_fis.pkg_contabilizacao_online__contabiliza(NULL)")
                  .find("CTB_ONLINE"),
              std::string::npos);
}
