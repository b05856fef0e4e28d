// Where PostgreSQL and Oracle part ways: statements run through the database layer on the
// private cluster, each with the rows Oracle gives for it, worked out by hand from the fixture
// of host_schema.cpp. One table of cases per kind of difference.
#include <gtest/gtest.h>

#include <utility>

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "tests/platform/db/host_schema.h"
#include "tests/support/test_database.h"

namespace zulka::db {
namespace {

using test::OracleCase;

// One host database, named by open("oracle_semantics"), is shared by every test of this suite and
// dropped by the base class's TearDownTestSuite; a test that writes to zulka.log empties it again.
class OracleSemantics : public test::NlsHostSuite {
protected:
    static void SetUpTestSuite() { open("oracle_semantics"); }
};

// pedido: 10 (cliente 1, 100.50, 05/03/2024), 11 (1, NULL, 06/03/2024 14:30), 12 (2, 50, NULL),
// 13 (99, 10, 05/03/2024); item: 100 (pedido 10, qtd 2), 101 (10, 1), 102 (12, 5), 103 (13, 1).
TEST_F(OracleSemantics, OuterJoinConditionsSplitWhereOracleSplitsThem) {
    // In the first case the CASE keeps pedidos 11 and 12; 11 has no item, so it comes back with
    // NULL. In the bracketed case p.id = 12 stays a filter; as a join condition it would keep
    // every pedido. In the OR case pedidos 10 (100.50), 11 and 12 (50) pass, and 13 is excluded.
    // With i.qtd(+) LIKE '2%' inside the join only item 100 matches, yet all four pedidos stay.
    expectOracleRows({
        {"the AND of a BETWEEN inside CASE does not hide the next condition",
         "SELECT p.id, i.id FROM zulka.pedido p, zulka.item i\n"
         " WHERE CASE WHEN p.id BETWEEN 11 AND 12 THEN 1 ELSE 0 END = 1 AND i.id_pedido(+) = p.id ORDER BY p.id", {},
         {{"11", "NULL"}, {"12", "102"}}},
        {"a bracketed AND group with (+) is opened up: its filter stays a filter",
         "SELECT p.id, i.id FROM zulka.pedido p, zulka.item i WHERE (i.id_pedido(+) = p.id AND p.id = 12)", {},
         {{"12", "102"}}},
        {"nested brackets, and an OR kept whole as a filter",
         "SELECT p.id, i.id FROM zulka.pedido p, zulka.item i\n"
         " WHERE ((i.id_pedido(+) = p.id) AND (p.id = 11 OR p.valor > 20 AND p.id <> 13)) ORDER BY p.id, i.id", {},
         {{"10", "100"}, {"10", "101"}, {"11", "NULL"}, {"12", "102"}}},
        {"a -- comment at the end of a line before AND and before a comma",
         "SELECT p.id, i.id FROM zulka.pedido p -- pedidos\n, zulka.item i\n"
         " WHERE p.id = 10 -- filtro\n AND p.id = i.id_pedido(+) AND i.qtd = 2", {},
         {{"10", "100"}}},
        {"LIKE on a number column marked (+) compares its text inside the join",
         "SELECT p.id, i.id FROM zulka.pedido p, zulka.item i\n"
         " WHERE i.id_pedido(+) = p.id AND i.qtd(+) LIKE '2%' ORDER BY p.id", {},
         {{"10", "100"}, {"11", "NULL"}, {"12", "NULL"}, {"13", "NULL"}}},
    });
}

TEST_F(OracleSemantics, ExpressionsGroupAsInOracle) {
    // Oracle's || ignores a NULL operand, so cliente 3's NULL nome gives '-'. '10' || 2 - 3 reads
    // as '102' - 3 = 99, and '2' || 0 - 1 || 'x' reads as ('20' - 1) || 'x' = '19x'. DECODE(c.id,
    // 1, '01', 2) returns text, so the default 2 comes back as '2'. All four pedido ids start with
    // 1, hence the count of 4.
    expectOracleRows({
        {"a rewrite inside a DECODE argument written without blanks",
         "SELECT DECODE(c.id, 3,c.nome||'-', 'n') A, DECODE(c.id, 3, c.nome||'-', 'n') B FROM zulka.cliente c WHERE c.id = 3", {},
         {{"-", "-"}}},
        {"a DECODE of four pairs as an operand of ||",
         "SELECT DECODE(c.id, 1, 'a', 2, 'b', 3, 'c', 4, 'd', 'z') || '!' X FROM zulka.cliente c ORDER BY c.id", {},
         {{"a!"}, {"b!"}, {"c!"}}},
        {"DECODE gives the type of its first result", "SELECT DECODE(c.id, 1, '01', 2) X FROM zulka.cliente c ORDER BY c.id", {},
         {{"01"}, {"2"}, {"2"}}},
        {"||, + and - group left to right", "SELECT '10' || 2 - 3 A, '2' || 0 - 1 || 'x' B FROM DUAL", {}, {{"99", "19x"}}},
        {"|| inside CASE", "SELECT CASE WHEN c.id = 3 THEN c.nome || 'x' END X FROM zulka.cliente c WHERE c.id = 3", {},
         {{"x"}}},
        {"rewritten text never glues to its neighbours",
         "SELECT COUNT(*) N FROM zulka.pedido p WHERE (p.id)LIKE '1%' AND:c=1", {{"c", 1}}, {{"4"}}},
    });
}

TEST_F(OracleSemantics, NumbersTextAndDatesBehaveAsInOracle) {
    // MIN(data_saida) is 05/03/2024 00:00, so adding 1/24 day gives 01:00. MAX is 06/03/2024
    // 14:30, 1.604... days later, and times 24 that is 38.5 hours. COUNT(*) is 4, so 4/8 = 0.5.
    // Pedido 12 has no date, so the date counts are 3; the SYSDATE count also needs today to be
    // over a year past those dates. 'FMDD/FMMM' turns fill mode off and back on, so the month
    // keeps its zero. One NULL argument, as pedido 11's valor, makes GREATEST and LEAST NULL.
    expectOracleRows({
        {"division is exact, also of integers and counts",
         "SELECT 7/2 A, COUNT(*)/8 B, TO_CHAR(MIN(p.data_saida) + 1/24, 'HH24:MI') C FROM zulka.pedido p", {},
         {{"3.5", "0.5", "01:00"}}},
        {"the empty string is NULL",
         "SELECT CASE WHEN '' IS NULL THEN 'sim' END A, LENGTH('') B, NVL(DECODE(1, 1, '', 'x'), 'nvl') C,\n"
         "       SUBSTR('abc', 5) D, NVL(TRIM('  '), 'vazio') E FROM DUAL", {},
         {{"sim", "NULL", "nvl", "NULL", "vazio"}}},
        {"<> '' matches nothing", "SELECT COUNT(*) N FROM zulka.cliente c WHERE c.nome <> ''", {}, {{"0"}}},
        {"DATE minus DATE is a number of days",
         "SELECT (MAX(p.data_saida) - MIN(p.data_saida)) * 24 H FROM zulka.pedido p", {}, {{"38.5"}}},
        {"days compare with numbers", "SELECT COUNT(*) N FROM zulka.pedido p WHERE SYSDATE - p.data_saida > 365", {},
         {{"3"}}},
        {"a date turned into text follows the session's date format",
         "SELECT UPPER(p.data_saida) U, p.data_saida || '' C FROM zulka.pedido p WHERE p.id = 11", {},
         {{"06/03/2024", "06/03/2024"}}},
        {"LIKE on a date column", "SELECT COUNT(*) N FROM zulka.pedido p WHERE p.data_saida LIKE '%/03/2024'", {},
         {{"3"}}},
        {"RR and RRRR read two-digit years in Oracle's window",
         "SELECT TO_CHAR(TO_DATE('01/01/55', 'DD/MM/RR'), 'YYYY') A, TO_CHAR(TO_DATE('01/01/55', 'DD/MM/RRRR'), 'YYYY') B,\n"
         "       TO_CHAR(TO_DATE('01/01/05', 'DD/MM/RR'), 'YYYY') C, TO_CHAR(TO_DATE('01/01/1955', 'DD/MM/RRRR'), 'YYYY') D\n"
         "  FROM DUAL", {},
         {{"1955", "1955", "2005", "1955"}}},
        {"FM switches fill mode for the rest of the format",
         "SELECT TO_CHAR(p.data_saida, 'FMDD/MM/YYYY') A, TO_CHAR(p.data_saida, 'FMDD/FMMM/YYYY') B\n"
         "  FROM zulka.pedido p WHERE p.id = 10", {},
         {{"5/3/2024", "5/03/2024"}}},
        {"DATE literals and columns subtract to days",
         "SELECT DATE '2024-03-05' - DATE '2024-03-01' A, TIMESTAMP '2024-03-05 12:00:00' - DATE '2024-03-05' B FROM DUAL", {},
         {{"4", "0.5"}}},
        {"character literals compare blank-padded; ^= is <>",
         "SELECT COUNT(*) N FROM DUAL WHERE 'a' = 'a  ' AND 'a' ^= 'b'", {}, {{"1"}}},
        {"GREATEST and LEAST of a NULL are NULL",
         "SELECT GREATEST(1, NULL) G, LEAST(p.valor, 60) L FROM zulka.pedido p WHERE p.id = 11", {}, {{"NULL", "NULL"}}},
    });
}

TEST_F(OracleSemantics, StatementStructureReadsAsInOracle) {
    // Left to right, {1, 2, 3} UNION {10} gives {1, 2, 3, 10}, and INTERSECT {10} leaves 10. If
    // INTERSECT were applied first, as PostgreSQL's own rule does, 1, 2 and 3 would come back too.
    expectOracleRows({
        {"UNION, INTERSECT and MINUS apply left to right",
         "SELECT id FROM zulka.cliente UNION SELECT 10 FROM DUAL INTERSECT SELECT 10 FROM DUAL", {}, {{"10"}}},
        {"schema.table.column names a column", "SELECT zulka.cliente.nome FROM zulka.cliente WHERE zulka.cliente.id = 1", {},
         {{"Ana"}}},
    });
}

TEST_F(OracleSemantics, ConstructsOracleRefusesAreRefused) {
    // Each pair is a statement and a piece of the message its DatabaseError must contain; the
    // TO_DATE case has time text that its format does not cover.
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT p.id FROM zulka.pedido p, zulka.item i WHERE i.id_pedido(+) = p.id AND p.id = 10 OR p.id = 12",
         "(+) is not allowed in an operand of OR"},
        {"SELECT p.id FROM zulka.pedido p, zulka.item i WHERE (i.id_pedido(+) = p.id OR p.id = 12)",
         "(+) is not allowed in an operand of OR"},
        {"SELECT p.id FROM zulka.pedido p, zulka.item i WHERE i.id_pedido(+) = p.id AND i.qtd(+) = (SELECT 2 FROM DUAL)",
         "outer-joined to a subquery"},
        {"SELECT TO_DATE('05/03/2024 10:00', 'DD/MM/YYYY') D FROM DUAL", "ORA-01830"},
    };
    for (const auto& [sql, message] : cases) {
        SCOPED_TRACE(sql);
        Query query;
        query.sql().setText(sql);
        try {
            query.open();
            ADD_FAILURE() << "should have been refused";
        } catch (const DatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// The stored value is checked over the raw connection rather than through the layer, so the
// layer's own reading of NULL cannot hide a stored empty string.
TEST_F(OracleSemantics, AnEmptyTextBindStoresNull) {
    Query insert;
    insert.sql().setText("INSERT INTO zulka.log (id, texto) VALUES (7, :texto)");
    insert.paramByName("texto").setAsString("");
    insert.execSql();
    EXPECT_EQ(zulka::test::queryValue(conn(), "SELECT count(*) FROM zulka.log WHERE id = 7 AND texto IS NULL"), "1");
    zulka::test::execute(conn(), "DELETE FROM zulka.log");
}

// SYSDATE is read as fractional days. A +14 hour zone would shift a zone-dependent value by over
// half a day, far beyond the 5 second tolerance. The zone is reset before the check, so later
// tests see the usual setting.
TEST_F(OracleSemantics, SysdateIgnoresTheSessionsTimeZone) {
    auto sysdate = [] {
        Query query;
        query.sql().setText("SELECT SYSDATE D FROM DUAL");
        query.open();
        return query.fieldByName("D").asDateTime().days();
    };
    const double before = sysdate();
    zulka::test::execute(conn(), "SET TimeZone = 'Pacific/Kiritimati'");  // 14 hours from UTC
    const double after = sysdate();
    zulka::test::execute(conn(), "RESET TimeZone");
    EXPECT_NEAR(after, before, 5.0 / 86400);
}

}  // namespace
}  // namespace zulka::db
