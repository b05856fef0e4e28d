// The traceability report's statement, word for word, on tables shaped like the host's: both
// UNION ALL branches, outer-joined tables missing, and the grouping of boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "database/scripts.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "tests/platform/db/host_schema.h"
#include "tests/platform/db/report_statement.h"
#include "tests/support/test_database.h"

namespace zulka::db {
namespace {

// Creates the five schemas and only the columns that the report statement reads. The formatting
// function builds company-SIF-YYYYMMDD, so 1, 777 and 2024-02-01 give 1-777-20240201. The two +
// operators let a timestamp plus a numeric or integer day count work as Oracle DATE arithmetic
// does.
constexpr const char* kTables = R"sql(
CREATE SCHEMA zulka_pcp; CREATE SCHEMA zulka_ven; CREATE SCHEMA zulka_mat; CREATE SCHEMA zulka_fin;
CREATE SCHEMA zulka_fis;
CREATE TABLE zulka_fis.empresa (codigo_empresa numeric PRIMARY KEY, razao_social varchar(60),
  nome_fantasia varchar(30), sif numeric);
CREATE TABLE zulka_ven.romaneio (sequencial_romaneio numeric PRIMARY KEY, codigo_empresa numeric,
  carregamento numeric);
CREATE TABLE zulka_fin.cliente (codigo_cliente numeric PRIMARY KEY);
CREATE TABLE zulka_ven.pedido (sequencial_pedido numeric PRIMARY KEY, sequencial_romaneio numeric,
  codigo_cliente numeric);
CREATE TABLE zulka_ven.item_pedido (sequencial_item_pedido numeric PRIMARY KEY, sequencial_pedido numeric);
CREATE TABLE zulka_mat.material (codigo_material numeric PRIMARY KEY);
CREATE TABLE zulka_ven.linha (sequencial_linha numeric PRIMARY KEY, origem varchar(1));
CREATE TABLE zulka_ven.produto (sequencial_produto numeric PRIMARY KEY, codigo_produto numeric,
  descricao_certificado varchar(60), especie_volume varchar(10), sequencial_linha numeric,
  codigo_material numeric, dias_validade numeric);
CREATE TABLE zulka_ven.item_pedido_lote (id_item_pedido_lote numeric PRIMARY KEY, sequencial_item_pedido numeric,
  sequencial_produto numeric, peso numeric(12,3), data_movimentacao timestamp(0));
CREATE TABLE zulka_pcp.item_tabela_pcp (id_item_tabela_pcp numeric PRIMARY KEY, dias_validade numeric, sif numeric);
CREATE TABLE zulka_pcp.linha_producao (id_linha_producao numeric PRIMARY KEY);
CREATE TABLE zulka_pcp.parametro_lote (id_parametro_lote numeric PRIMARY KEY);
CREATE TABLE zulka_pcp.lote_entrada (id_lote_entrada numeric PRIMARY KEY, id_item_pedido_lote numeric,
  id_item_tabela_pcp numeric, id_linha_producao numeric, id_parametro_lote numeric, id_rastreio_origem numeric,
  id_recepcao_origem numeric, data_abate timestamp(0), data_etiqueta timestamp(0), tara_total numeric(12,3),
  certificado_sanitario varchar(20), codigo_sif numeric, data_impressa timestamp(0), data_producao timestamp(0),
  data_validade timestamp(0));
CREATE TABLE zulka_mat.fornecedor (id_entidade numeric PRIMARY KEY, sif numeric);
CREATE TABLE zulka_ven.recepcao_produto (id_recepcao_produto numeric PRIMARY KEY, id_entidade numeric,
  tipo_certificado varchar(10), certificado_sanitario varchar(20), numero_nota_entrada numeric, serie varchar(3),
  utiliza_rastreabilidade_abate numeric);
CREATE TABLE zulka_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado numeric PRIMARY KEY,
  id_recepcao_produto numeric, sif numeric, data_abate timestamp(0), tipo varchar(10), documento varchar(20));
CREATE FUNCTION zulka_pcp.pkg_parametros__formata_cod_rastreabilidade(empresa numeric, sif numeric,
  abate timestamp) RETURNS text LANGUAGE sql AS $$ SELECT empresa || '-' || sif || '-' || to_char(abate, 'YYYYMMDD') $$;
-- Oracle adds days to a DATE with +; the host database gives timestamps the same operators.
CREATE FUNCTION public.zulka_add_days(t timestamp, days numeric) RETURNS timestamp LANGUAGE sql IMMUTABLE
  AS $$ SELECT t + days * interval '1 day' $$;
CREATE OPERATOR public.+ (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = public.zulka_add_days);
CREATE FUNCTION public.zulka_add_days(t timestamp, days integer) RETURNS timestamp LANGUAGE sql IMMUTABLE
  AS $$ SELECT t + days * interval '1 day' $$;
CREATE OPERATOR public.+ (LEFTARG = timestamp, RIGHTARG = integer, FUNCTION = public.zulka_add_days);

INSERT INTO zulka_fis.empresa VALUES (1, 'FRIGORIFICO EXEMPLO', 'EXEMPLO', 1234);
INSERT INTO zulka_ven.romaneio VALUES (500, 1, 42), (501, 1, NULL);
INSERT INTO zulka_fin.cliente VALUES (7);
INSERT INTO zulka_ven.pedido VALUES (60, 500, 7), (61, 501, 7);
INSERT INTO zulka_ven.item_pedido VALUES (70, 60), (71, 61);
INSERT INTO zulka_mat.material VALUES (80);
INSERT INTO zulka_ven.linha VALUES (2, 'M');
-- product 1 has no line; product 2 is of a line of origin M
INSERT INTO zulka_ven.produto VALUES (1, 1001, 'PICANHA', 'CX', NULL, 80, 90), (2, 1002, 'FRALDINHA', 'CX', 2, 80, 30);
INSERT INTO zulka_ven.item_pedido_lote VALUES (90, 70, 1, 20.000, NULL), (91, 70, 1, 22.000, NULL),
  (92, 70, 2, 15.000, NULL), (93, 70, 2, 9.000, NULL), (94, 71, 1, 5.000, NULL);
INSERT INTO zulka_pcp.item_tabela_pcp VALUES (300, 10, 555);
INSERT INTO zulka_ven.recepcao_produto VALUES (400, 999, 'CSI', 'RP-CERT', 321, '1', 1), (401, NULL, 'GTA', 'RC', 654, '2', 0);
INSERT INTO zulka_pcp.recepcao_item_rastreado VALUES (600, 400, 777, '2024-02-01', NULL, 'DOC-1');
-- two boxes traced to the same reception (grouped into one line), without item table, production line or
-- lot parameter, and a supplier that does not exist (fornecedor is empty)
INSERT INTO zulka_pcp.lote_entrada VALUES
  (1, 90, NULL, NULL, NULL, 600, NULL, '2024-02-02', '2024-02-10 08:00', 0.5, 'L-CERT', 11, NULL, NULL, NULL),
  (2, 91, NULL, NULL, NULL, 600, NULL, '2024-02-02', '2024-02-10 17:00', 0.5, 'L-CERT', 11, NULL, NULL, NULL),
-- a box without traced origin, read from its reception, with item table 300
  (3, 92, 300, NULL, NULL, NULL, 401, '2024-03-01', '2024-03-03', 1.0, 'L3', 12, '2024-03-02', NULL, '2024-04-01'),
-- a box whose slaughter date is the empty date: its printed date stands in
  (4, 93, NULL, NULL, NULL, NULL, 401, '1899-12-30', '2024-03-04', 1.0, 'L4', 13, '2024-03-05', '2024-03-06', NULL);
-- item 94 (manifest 501) has no lot at all and appears in neither branch
)sql";

// The test owns its database, so its extra schemas and operators do not reach the shared host
// database.
TEST(ReportStatement, ReturnsBothBranchesGroupedWithNullExtendedRows) {
    const zulka::test::TestDatabase database("report_statement");
    auto conn = database.connect();
    // The compatibility script runs before the tables because the statement's translated forms
    // rely on it.
    zulka::test::execute(conn.get(), std::string(database::oracleCompatibilityScript().text));
    zulka::test::execute(conn.get(), kTables);
    // The Query objects below are given no connection; they run through the connection this
    // component adopts.
    Database component("Data_Base");
    component.adopt(conn.get());
    // Building the query before the function exists is fine, because nothing reaches the server
    // until execSql.
    Query nls;
    nls.sql().add("BEGIN ZULKA.SET_NLS_PARAMETERS; END;");
    // set_config with false sets DateStyle for the whole session, not one transaction. "SQL, DMY"
    // is what makes the expected dates read as day/month/year.
    zulka::test::execute(conn.get(), "CREATE SCHEMA zulka; CREATE FUNCTION zulka.set_nls_parameters() RETURNS void"
                                     " LANGUAGE sql AS $$ SELECT set_config('DateStyle', 'SQL, DMY', false) $$");
    // The BEGIN ... END call is sent as a SELECT of the function, with no arguments.
    nls.execSql();

    Query report;
    report.sql().setText(kReportStatement);
    // Parameters are set as floats to match the numeric columns. Manifest 500 reaches order 60 and
    // item 70; item 71 of manifest 501 drops out.
    report.paramByName("CODIGO_EMPRESA").setAsFloat(1);
    report.paramByName("SEQUENCIAL_ROMANEIO").setAsFloat(500);
    report.open();
    // The statement's upper-case aliases come back upper-case, in select order.
    EXPECT_EQ(report.fieldNames(),
              (std::vector<std::string>{"EMPRESA", "SEQUENCIAL_ROMANEIO", "NUMERACAO_DOCUMENTO", "DESCRICAO_PRODUTO",
                                        "CODIGO_PRODUTO", "RASTREABILIDADE", "DATA_DESOSSA",
                                        "DATA_FINAL_CONGELAMENTO", "ESPECIE_VOLUME", "QUANTIDADE_CAIXA", "PESO_BRUTO",
                                        "PESO", "TIPO_CERTIFICADO", "CERTIFICADO_SANITARIO", "NUMERO_PECAS",
                                        "ESTABELECIMENTO_PRODUTOR", "NUMERO_NOTA_ENTRADA", "SERIE", "DATA_PRODUCAO",
                                        "DATA_ABATE", "DATA_VALIDADE", "LOTE"}));
    // The product 1001 row sums boxes 90 and 91: weight 20+22=42, and with tares 0.5+0.5 the gross
    // is 43, counted as 2 boxes. The two FRALDINHA boxes each stay on a row of their own: 15 with
    // tare 1.0 gives 16, and 9 with tare 1.0 gives 10.
    const std::vector<std::vector<std::string>> expected = {
        {"(1) FRIGORIFICO EXEMPLO", "500", " 000042/EXEMPLO/SIF1234", "PICANHA", "1001", "1-777-20240201",
         "10/02/2024", "13/02/2024", "CX", "2", "43", "42", "CSI", "DOC-1", "NA", "1234", "321", "1", "01/02/2024",
         "01/02/2024", "NULL", "01/02/2024"},
        {"(1) FRIGORIFICO EXEMPLO", "500", " 000042/EXEMPLO/SIF1234", "FRALDINHA", "1002", "NULL", "XXX",
         "06/03/2024", "CX", "1", "16", "15", "GTA", "L3", "NA", "1234", "654", "2", "NULL", "01/03/2024", "01/05/2024",
         "01/03/2024"},
        {"(1) FRIGORIFICO EXEMPLO", "500", " 000042/EXEMPLO/SIF1234", "FRALDINHA", "1002", "1-13-20240305", "XXX",
         "07/03/2024", "CX", "1", "10", "9", "GTA", "L4", "NA", "1234", "654", "2", "06/03/2024", "05/03/2024",
         "04/04/2024", "05/03/2024"},
    };
    // Rows come by product code; within one product their order is the server's.
    auto rows = test::rowsOf(report);
    // Column 4 is CODIGO_PRODUTO. It is compared as a number, so 1001 must not come after 1002.
    for (std::size_t r = 1; r < rows.size(); ++r) EXPECT_LE(std::stoi(rows[r - 1][4]), std::stoi(rows[r][4]));
    // Sorting both sides compares the rows as a set, since the order of the two FRALDINHA rows is
    // not fixed.
    std::sort(rows.begin(), rows.end());
    auto sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(rows, sorted);
}

}  // namespace
}  // namespace zulka::db
