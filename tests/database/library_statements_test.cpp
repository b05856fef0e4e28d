// The library's statements, word for word, through the database layer's translation on the
// demo database, against rows worked out by hand from database/sql/demo.sql.
#include "tests/database/library_statements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "tests/database/host_database_fixture.h"

using namespace zulka::test;
namespace st = zulka::test::statements;
using zulka::db::Query;

namespace {

// Gives each test a fresh libpq session, adopted by a Database component named "Data_Base"; the
// Query objects in the tests name no connection and run on that session, so nothing set in one
// test reaches the next.
class LibraryStatements : public testing::Test {
protected:
    static void SetUpTestSuite() { db = std::make_unique<HostDatabase>(); }
    static void TearDownTestSuite() { db.reset(); }

    // Each test works in a session of its own, adopted by the database component as the host's.
    void SetUp() override {
        conn_ = std::make_unique<PgConnection>(db->connect());
        component_ = std::make_unique<zulka::db::Database>("Data_Base");
        component_->adopt(conn_->get());
    }
    void TearDown() override {
        // Releases the component before the connection it adopted, in the reverse of the order
        // SetUp created them.
        component_.reset();
        conn_.reset();
    }

    // Sends the library's block word for word, so it reaches the host function only through the
    // layer's translation.
    static void setNls() {
        Query q;
        q.sql().setText(st::kSetNls);
        q.execSql();
    }
    static void setEmpresa(double empresa) {
        Query q;
        q.sql().setText(st::kSetEmpresa);
        // The parameter is set as a float, as the library passes codes, and paramByName matches
        // :empresa in the statement.
        q.paramByName("empresa").setAsFloat(empresa);
        q.execSql();
    }
    // Returns the R206 report already open for one company and manifest, so callers can walk rows,
    // count them or test isEmpty.
    static std::unique_ptr<Query> relatorio(double empresa, double romaneio) {
        auto q = std::make_unique<Query>();
        q->sql().setText(st::kRelatorioEmbarque);
        q->paramByName("CODIGO_EMPRESA").setAsFloat(empresa);
        q->paramByName("SEQUENCIAL_ROMANEIO").setAsFloat(romaneio);
        q->open();
        return q;
    }

    static std::unique_ptr<HostDatabase> db;
    std::unique_ptr<PgConnection> conn_;
    std::unique_ptr<zulka::db::Database> component_;
};
std::unique_ptr<HostDatabase> LibraryStatements::db;

// Reads a field's text by the column name or alias the statement gives it.
std::string column(Query& q, const char* name) { return q.fieldByName(name).asString(); }

}  // namespace

TEST_F(LibraryStatements, SessionRowsAreReadInOrderAndConsumed) {
    // Inserts two rows matching the '*BDE*%' prefix and one that does not: in LIKE, * is an
    // ordinary character, so 'X*BDE*' stays out.
    execute(conn_->get(),
            "INSERT INTO zulka.zulka_session (name, c_value, n_value) VALUES "
            "('*BDE*DEFAULT COMPANY', '2', 2), ('*BDE*LANGUAGE', '3', 1), ('X*BDE*', 'no', 0)");
    Query read;
    read.sql().setText(st::kSessionRead);
    read.open();
    std::vector<std::string> rows;
    for (; !read.eof(); read.next()) rows.push_back(column(read, "NAME") + "=" + column(read, "C_VALUE"));
    // The rows are ordered by n_value, so LANGUAGE (1) comes before DEFAULT COMPANY (2), not in
    // insertion order.
    EXPECT_EQ(rows, (std::vector<std::string>{"*BDE*LANGUAGE=3", "*BDE*DEFAULT COMPANY=2"}));

    Query remove;
    remove.sql().setText(st::kSessionDelete);
    remove.execSql();
    // reopen runs the read again after the delete, so an empty result proves the rows were
    // consumed.
    read.reopen();
    EXPECT_TRUE(read.isEmpty());
}

TEST_F(LibraryStatements, OwnConnectEnablesTheRoleAndSetsDatesAndCompany) {
    Query role;
    role.sql().setText(std::string(st::kSetRolePrefix) + "WRONG2PASSWORD");
    try {
        role.execSql();
        FAIL() << "a wrong role password was accepted";
    } catch (const zulka::db::DatabaseError& e) {
        // The refusal must not echo the password that was sent.
        EXPECT_EQ(std::string(e.what()).find("WRONG2PASSWORD"), std::string::npos) << e.what();
    }
    role.sql().setText(std::string(st::kSetRolePrefix) + HostDatabase::kRolePassword);
    role.execSql();
    EXPECT_EQ(queryValue(conn_->get(), "SELECT current_user"), "zulka_user");

    Query atual;
    atual.sql().setText(st::kEmpresaAtual);
    atual.open();
    // Before any company is set, Get_Empresa returns NULL.
    EXPECT_TRUE(atual.fieldByName("EMPRESA").isNull());

    setNls();
    setEmpresa(2);
    atual.reopen();
    EXPECT_EQ(atual.fieldByName("EMPRESA").asInteger(), 2);
    // After setNls, a day-first literal is read as 5 March and printed day first with its time.
    EXPECT_EQ(queryValue(conn_->get(), "SELECT '05/03/2024'::timestamp(0)::text"), "05/03/2024 00:00:00");
}

TEST_F(LibraryStatements, SharedRoutinesReadNamesDescriptionsAndTheClock) {
    Query nome;
    nome.sql().setText(st::kNomeEmpresa);
    nome.paramByName("empresa").setAsFloat(1);
    nome.open();
    EXPECT_EQ(column(nome, "NOME"), "Frigorífico Campo Verde Ltda");
    // Closes the query before changing the parameter; open then runs it with the new value, and
    // company 9 does not exist.
    nome.close();
    nome.paramByName("empresa").setAsFloat(9);
    nome.open();
    EXPECT_TRUE(nome.isEmpty());

    Query descricao;
    descricao.sql().setText(st::kBuscaDescricaoRomaneio);
    // The positional placeholder :1 is addressed by the name "1", and the code is sent as text.
    descricao.paramByName("1").setAsString("1001");
    descricao.open();
    EXPECT_EQ(descricao.field(0).asString(), "Exportação - Porto de Santos");
    descricao.close();
    descricao.paramByName("1").setAsString("4242");
    descricao.open();
    EXPECT_TRUE(descricao.isEmpty());

    Query relogio;
    relogio.sql().setText(st::kDataHoraServidor);
    relogio.open();
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // 25569 is the day count from 30/12/1899 to 01/01/1970, and 86400 seconds make one day. The
    // tolerance of one day absorbs the time of day and the server's time zone.
    const double today = static_cast<double>(now) / 86400.0 + 25569.0;  // days since 30/12/1899, UTC
    EXPECT_NEAR(relogio.fieldByName("Data").asFloat(), today, 1.0);
}

TEST_F(LibraryStatements, ErrorTranslationAndTheInconsistencyList) {
    Query mensagem;
    mensagem.sql().setText(st::kMensagemErro);
    mensagem.paramByName("1").setAsString(
        R"(ERROR:  duplicate key value violates unique constraint "romaneio_pkey")");
    mensagem.open();
    EXPECT_EQ(column(mensagem, "MENSAGEM"),
              "Registro duplicado.\nJá existe um registro com os mesmos dados (romaneio_pkey).");

    // grava_inconsistencia records only the session company's inconsistencies, so company 1 is set
    // first.
    setEmpresa(1);
    Query grava;
    grava.sql().setText(st::kGravaInconsistencia);
    grava.execSql();

    Query lista;
    lista.sql().setText(st::kInconsistencias);
    lista.open();
    // Uses ASSERT so that reading the rows stops when the count is already wrong.
    ASSERT_EQ(lista.recordCount(), 3u);
    std::vector<std::string> rows;
    for (; !lista.eof(); lista.next())
        rows.push_back(column(lista, "CODIGO_EMPRESA") + " " + column(lista, "DATA") + " " +
                       column(lista, "CHAVE") + " " + column(lista, "ESPECIE") + " " +
                       column(lista, "DOCUMENTO"));
    // Ordered by date and species; only company 1's, the session's company, were recorded.
    EXPECT_EQ(rows, (std::vector<std::string>{"1 04/03/2024 17:03:00 1234 ROMANEIO DE SAÍDA 1234",
                                              "1 05/03/2024 10:12:00 77290 NOTA DE TRANSFERÊNCIA 77290/3",
                                              "1 05/03/2024 10:12:00 45871 NOTA FISCAL DE ENTRADA 45871/1"}));
    // The long description: cut at 250 characters in DESCRICAO, whole in DESCRICAO_ERRO.
    lista.first();
    // The server measures the length, so accented letters count as one character each, not as
    // their UTF-8 bytes; dollar quoting carries the text without escaping.
    EXPECT_EQ(queryValue(conn_->get(), "SELECT length($x$" + column(lista, "DESCRICAO") + "$x$)"), "250");
    EXPECT_EQ(queryValue(conn_->get(), "SELECT length($x$" + column(lista, "DESCRICAO_ERRO") + "$x$)"),
              "421");

    Query zera;
    zera.sql().setText(st::kZeraInconsistencia);
    zera.execSql();
    // After the reset block, reopening the list finds it empty, and the pending table below is
    // cleared for company 1.
    lista.reopen();
    EXPECT_TRUE(lista.isEmpty());
    EXPECT_EQ(queryValue(conn_->get(),
                         "SELECT count(*) FROM zulka_fis.inconsistencia_pendente WHERE codigo_empresa = 1"),
              "0");
}

TEST_F(LibraryStatements, CompanyListAndManifestSearchOfTheReportWindow) {
    Query empresas;
    empresas.sql().setText(st::kEmpresas);
    empresas.open();
    std::vector<std::string> rows;
    for (; !empresas.eof(); empresas.next())
        rows.push_back(column(empresas, "CODIGO_EMPRESA") + "|" + column(empresas, "RAZAO_SOCIAL"));
    // The demo user may not see company 3.
    EXPECT_EQ(rows, (std::vector<std::string>{"2|( 02) Alimentos Rio Claro S.A.",
                                              "1|( 01) Frigorífico Campo Verde Ltda"}));

    setNls();
    Query busca;
    // Assembles the search as the report window does: the prefix, a date literal, the company
    // filter and the company code 1; the literal needs setNls above to be read day first.
    busca.sql().setText(std::string(st::kBuscaRomaneio) + "'05/03/2024'" + st::kBuscaRomaneioEmpresa + "1");
    busca.open();
    rows.clear();
    for (; !busca.eof(); busca.next())
        rows.push_back(column(busca, "Romaneio") + "|" + column(busca, "Data") + "|" +
                       column(busca, "Região de Venda"));
    // Sorts the rows because this test does not check the statement's row order.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"1001|04/03/2024|Exportação - Porto de Santos",
                                              "1002|04/03/2024|Interior Paulista"}));
}

namespace {

// One result row of the R206 statement as text: every column but the company, manifest and
// product columns checked separately; weights to three decimals, dates as dd/mm/yyyy.
std::string traceLine(Query& q) {
    char weights[64];
    // Formats the weights with three decimals, so floating values compare as exact text.
    std::snprintf(weights, sizeof weights, "%d %.3f %.3f", q.fieldByName("QUANTIDADE_CAIXA").asInteger(),
                  q.fieldByName("PESO_BRUTO").asFloat(), q.fieldByName("PESO").asFloat());
    std::string line = column(q, "RASTREABILIDADE") + "|" + column(q, "DATA_DESOSSA") + "|" +
                       column(q, "DATA_FINAL_CONGELAMENTO") + "|" + weights + "|" +
                       column(q, "TIPO_CERTIFICADO") + "|" + column(q, "CERTIFICADO_SANITARIO") + "|" +
                       column(q, "NUMERO_NOTA_ENTRADA") + "/" + column(q, "SERIE") + "|" +
                       column(q, "DATA_PRODUCAO") + "|" + column(q, "DATA_ABATE") + "|" +
                       column(q, "DATA_VALIDADE") + "|" + column(q, "LOTE");
    return line;
}

std::string dayText(std::chrono::sys_days day) {
    // Converts the day to year, month and day and prints it as dd/mm/yyyy, the report's date form.
    const std::chrono::year_month_day ymd(day);
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(ymd.day()),
                  static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
    return text;
}

// Product 2040 of manifest 1001: box k (0 <= k <= d % 3) of slaughter day d (0..35) weighs
// 18 kg + ((7d + 5k) mod 13) * 0.125 kg in a 0.6 kg box, slaughtered 15/01/2024 + d and
// labelled, produced and dated for validity the day after.
std::vector<std::string> figadoLines() {
    using namespace std::chrono;
    std::vector<std::string> lines;
    const sys_days first = sys_days(year(2024) / January / 15);
    // Day d has 1 + d % 3 boxes, and 36 days give twelve each of 1, 2 and 3 boxes: 72 in all. Day
    // 1 has two boxes, (7 mod 13) and (12 mod 13), weighing 18.875 + 19.5 = 38.375 net and 39.575
    // gross.
    for (int d = 0; d < 36; ++d) {
        double net = 0;
        const int boxes = 1 + d % 3;
        for (int k = 0; k < boxes; ++k) net += 18.0 + ((7 * d + 5 * k) % 13) * 0.125;
        char weights[64];
        std::snprintf(weights, sizeof weights, "%d %.3f %.3f", boxes, net + 0.6 * boxes, net);
        const sys_days slaughter = first + days(d);
        // The dates, for slaughter on 15/01/2024: final freezing is 19/01/2024 (+4), production is
        // 16/01/2024 (+1) and validity is 15/01/2025 (+366, as 2024 is a leap year); the lot
        // repeats the slaughter date.
        lines.push_back("BR-4321-01|XXX|" + dayText(slaughter + days(4)) + "|" + weights +
                        "|CSI|CSI 4321/2024-0298|77290/3|" + dayText(slaughter + days(1)) + "|" +
                        dayText(slaughter) + "|" + dayText(slaughter + days(366)) + "|" + dayText(slaughter));
    }
    return lines;
}

}  // namespace

TEST_F(LibraryStatements, TraceabilityAnnexOfTheShowcaseManifest) {
    const auto q = relatorio(1, 1001);
    std::map<std::string, std::vector<std::string>> byProduct;
    std::vector<std::string> productOrder;
    for (; !q->eof(); q->next()) {
        const std::string product = column(*q, "CODIGO_PRODUTO");
        // Adds a code only when it differs from the previous row's, so a product whose lines were
        // split would show up twice in productOrder.
        if (productOrder.empty() || productOrder.back() != product) productOrder.push_back(product);
        byProduct[product].push_back(traceLine(*q));
        EXPECT_EQ(column(*q, "EMPRESA"), "(1) Frigorífico Campo Verde Ltda");
        EXPECT_EQ(column(*q, "SEQUENCIAL_ROMANEIO"), "1001");
        EXPECT_EQ(column(*q, "NUMERACAO_DOCUMENTO"), " 001234/CAMPO VERDE/SIF4321");
        EXPECT_EQ(column(*q, "ESPECIE_VOLUME"), "CAIXA");
        EXPECT_EQ(column(*q, "NUMERO_PECAS"), "NA");
        EXPECT_EQ(column(*q, "ESTABELECIMENTO_PRODUTOR"), "4321");
    }
    // The report has 22 columns in all, including those that traceLine and this loop do not read.
    EXPECT_EQ(q->fieldNames().size(), 22u);
    // Ordered by product code, each product's lines together.
    ASSERT_EQ(productOrder, (std::vector<std::string>{"1012", "2040", "3010"}));
    // Sorts each product's lines, since the order within a product is not part of the check;
    // figado is sorted the same way.
    for (auto& [product, lines] : byProduct) std::sort(lines.begin(), lines.end());

    // Both branches: traced items 60001 (two label days) and 60002 (no SIF and no certificate
    // of its own: the supplier's and the reception's stand in), and the company's own slaughter.
    EXPECT_EQ(byProduct["1012"], (std::vector<std::string>{
                                     "BR-2577-01-240302|03/03/2024|06/03/2024|3 69.815 67.115|CSN|CSN "
                                     "2024/000871|45871/1|02/03/2024|02/03/2024|01/04/2024|02/03/2024",
                                     "BR-4321-01-240301|02/03/2024|05/03/2024|4 93.565 89.965|GTA|GTA SP "
                                     "118.432|45871/1|01/03/2024|01/03/2024|31/03/2024|01/03/2024",
                                     "BR-4321-01-240301|03/03/2024|06/03/2024|2 46.200 44.400|GTA|GTA SP "
                                     "118.432|45871/1|01/03/2024|01/03/2024|31/03/2024|01/03/2024",
                                     "BR-4321-01|29/02/2024|03/03/2024|2 44.185 42.385|CSI|CSI "
                                     "4321/2024-0312|77310/3|29/02/2024|28/02/2024|30/03/2024|28/02/2024",
                                 }));
    auto figado = figadoLines();
    std::sort(figado.begin(), figado.end());
    EXPECT_EQ(byProduct["2040"], figado);
    // 30/12/1899 gives way to the printed date everywhere, the code included; no slaughter date
    // at all gives the printed date as slaughter date but a code without a date.
    EXPECT_EQ(byProduct["3010"], (std::vector<std::string>{
                                     "BR-4321-01-240214|14/02/2024|17/02/2024|2 31.700 30.200|CSI|CSI "
                                     "4321/2024-0312|77310/3|14/02/2024|14/02/2024|13/02/2025|14/02/2024",
                                     "BR-4321-01|12/02/2024|15/02/2024|3 47.555 45.305|CSI|CSI "
                                     "4321/2024-0312|77310/3|12/02/2024|10/02/2024|11/02/2025|10/02/2024",
                                     "BR-4321-01|15/02/2024|18/02/2024|1 15.765 15.015|CSI|CSI "
                                     "4321/2024-0312|77310/3|16/02/2024|15/02/2024|14/02/2025|15/02/2024",
                                 }));
}

TEST_F(LibraryStatements, TraceabilityAnnexTotalsAndEmptyManifests) {
    const auto q = relatorio(1, 1001);
    std::map<std::string, std::tuple<int, double, double>> totals;
    for (; !q->eof(); q->next()) {
        // The map creates a zeroed tuple the first time a product is seen, and the bindings then
        // add into it in place.
        auto& [boxes, gross, net] = totals[column(*q, "DESCRICAO_PRODUTO")];
        boxes += q->fieldByName("QUANTIDADE_CAIXA").asInteger();
        gross += q->fieldByName("PESO_BRUTO").asFloat();
        net += q->fieldByName("PESO").asFloat();
    }
    // Hand sums of the boxes in demo.sql; a box traced to an unflagged reception and a box never
    // labelled are in neither branch.
    const std::map<std::string, std::tuple<int, double, double>> expected = {
        {"CARNE BOVINA DESOSSADA RESFRIADA - CONTRAFILÉ", {11, 253.765, 243.865}},
        {"MIÚDO BOVINO CONGELADO - FÍGADO", {72, 1392.575, 1349.375}},
        {"CARNE SUÍNA DESOSSADA CONGELADA - LOMBO", {6, 95.020, 90.520}},
    };
    // The sizes are compared first, so a product that appears only in totals cannot be missed by
    // the loop below, which walks expected.
    ASSERT_EQ(totals.size(), expected.size());
    for (const auto& [product, sums] : expected) {
        EXPECT_EQ(std::get<0>(totals[product]), std::get<0>(sums)) << product;
        // A tolerance of 0.0005 is half the last decimal printed.
        EXPECT_NEAR(std::get<1>(totals[product]), std::get<1>(sums), 0.0005) << product;
        EXPECT_NEAR(std::get<2>(totals[product]), std::get<2>(sums), 0.0005) << product;
    }

    // A manifest with nothing loaded, a manifest asked for under another company, one of a
    // company the user may not see (the statement itself does not check permissions).
    EXPECT_TRUE(relatorio(1, 1002)->isEmpty());
    // The same manifest asked for under company 2 yields nothing, so the statement filters by
    // company as well as by manifest.
    EXPECT_TRUE(relatorio(2, 1001)->isEmpty());
    EXPECT_EQ(relatorio(3, 3001)->recordCount(), 1u);

    // Without a loading number the document number starts with the fantasy name; offal in bags
    // prints XXX as boning date, a product without a line its label date.
    const auto semCarregamento = relatorio(1, 1003);
    ASSERT_EQ(semCarregamento->recordCount(), 2u);
    EXPECT_EQ(column(*semCarregamento, "NUMERACAO_DOCUMENTO"), "CAMPO VERDE/SIF4321");
    EXPECT_EQ(column(*semCarregamento, "CODIGO_PRODUTO") + " " + column(*semCarregamento, "ESPECIE_VOLUME") +
                  " " + column(*semCarregamento, "DATA_DESOSSA") + " " +
                  column(*semCarregamento, "RASTREABILIDADE"),
              "2055 SACO XXX BR-3390-01");
    // Moves to the second of the two rows.
    semCarregamento->next();
    EXPECT_EQ(column(*semCarregamento, "CODIGO_PRODUTO") + " " + column(*semCarregamento, "DATA_DESOSSA"),
              "4001 26/02/2024");
}

namespace {

std::vector<std::string> allRows(Query& q) {
    std::vector<std::string> rows;
    // Rewinds with first(), so the rows can be gathered even from a query that has already been
    // read. Each field is followed by '|', and NULL is written out so it stays distinct from an
    // empty string.
    for (q.first(); !q.eof(); q.next()) {
        std::string row;
        for (int c = 0; c < q.fieldCount(); ++c) row += (q.field(c).isNull() ? "NULL" : q.field(c).asString()) + "|";
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// The library borrows the host's session as the host left it. Under each of these settings
// the hand-over (DBSync), the shared routines and the report statement give the same rows
// as under the server's defaults, and the session keeps its settings.
TEST_F(LibraryStatements, HostSessionSettingsChangeNoResult) {
    // Runs the same sequence on each call: read the session rows, consume them and read again (now
    // empty), then the current company, the company name, the manifest description, the report and
    // a literal query with backslashes, non-ASCII text and 1/4.
    auto results = [this] {
        std::vector<std::string> out;
        auto run = [&](const std::string& sql, const std::vector<std::pair<const char*, double>>& params = {}) {
            Query q;
            q.sql().setText(sql);
            for (const auto& [name, value] : params) q.paramByName(name).setAsFloat(value);
            q.open();
            for (auto& row : allRows(q)) out.push_back(std::move(row));
            // Ends each statement's output with a marker, so an empty result still leaves a trace
            // and a row cannot slip into a neighbouring statement's share.
            out.push_back("--");
        };
        run(st::kSessionRead);
        Query consume;
        consume.sql().setText(st::kSessionDelete);
        consume.execSql();
        run(st::kSessionRead);
        run(st::kEmpresaAtual);
        run(st::kNomeEmpresa, {{"empresa", 1}});
        run(st::kBuscaDescricaoRomaneio, {{"1", 1001}});
        run(st::kRelatorioEmbarque, {{"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 1001}});
        run("SELECT 'C:\\dados\\' T, 'São João' || 1/4 U FROM DUAL");
        return out;
    };
    // Restores what results() consumes, so each round starts from the same hand-over: the two
    // session rows and company 1.
    auto handOver = [this] {
        execute(conn_->get(),
                "INSERT INTO zulka.zulka_session (name, c_value, n_value) VALUES "
                "('*BDE*DEFAULT COMPANY', 'Frigorífico', 2), ('*BDE*LANGUAGE', 'português', 1)");
        execute(conn_->get(), "SELECT zulka.pkg_zulka__set_empresa(1)");
    };
    handOver();
    const auto expected = results();
    // 2 session rows; 0 after the delete; 1 row each for company, name, description and the
    // literal (4 single rows); 4 + 36 + 3 = 43 report lines for products 1012, 2040 and 3010; and
    // 7 markers make 56 lines.
    ASSERT_EQ(expected.size(), 2u + 4u + 43u + 7u);  // session rows, single rows, report lines, ends
    EXPECT_EQ(expected[0], "*BDE*LANGUAGE|português|1|");
    EXPECT_EQ(expected.back(), "--");
    // The last data line shows backslashes kept as typed and 1/4 giving .25 appended to the text.
    EXPECT_EQ(expected[expected.size() - 2], "C:\\dados\\|São João.25|");

    // Each setting changes how the server parses or prints dates, text encoding, time zone,
    // intervals, float digits or backslashes in literals.
    const std::pair<const char*, const char*> settings[] = {
        {"DateStyle", "ISO, DMY"},      {"DateStyle", "SQL, MDY"},           {"DateStyle", "Postgres, DMY"},
        {"DateStyle", "Postgres, MDY"}, {"DateStyle", "German, DMY"},            {"client_encoding", "LATIN1"},
        {"client_encoding", "WIN1252"}, {"TimeZone", "Pacific/Kiritimati"},   {"IntervalStyle", "sql_standard"},
        {"extra_float_digits", "-3"},   {"standard_conforming_strings", "off"},
    };
    for (const auto& [name, value] : settings) {
        SCOPED_TRACE(std::string(name) + " = " + value);
        handOver();
        // Applies the setting after the hand-over and before the library runs, as a host would
        // leave its session.
        execute(conn_->get(), std::string("SET ") + name + " = '" + value + "'");
        // A DatabaseError would otherwise escape the test and skip the remaining settings;
        // catching it records a failure and moves on.
        try {
            EXPECT_EQ(results(), expected);
        } catch (const zulka::db::DatabaseError& e) {
            ADD_FAILURE() << e.what();
        }
        // The library must leave the host's setting exactly as it was set.
        EXPECT_EQ(queryValue(conn_->get(), std::string("SELECT current_setting('") + name + "')"), value);
        // Resets the setting, so the next one starts from the server defaults.
        execute(conn_->get(), std::string("RESET ") + name);
    }
}
