// Oracle statements run on the private cluster through the database layer, with the rows
// Oracle returns for them.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/sql_translation.h"
#include "tests/platform/db/host_schema.h"
#include "tests/support/test_database.h"

namespace zulka::db {
namespace {

using test::OracleCase;
using test::Rows;

// Shares one host database named by open("oracle_sql"); run() opens a statement and collects its
// rows for tests that need more than expectOracleRows.
class OracleSql : public test::NlsHostSuite {
protected:
    static void SetUpTestSuite() { open("oracle_sql"); }

    // Builds its Query with the name "data_base", sets each parameter by name, opens the statement
    // and returns every row as text; a DatabaseError from open() propagates to the calling test.
    static Rows run(const std::string& sql, const std::vector<std::pair<const char*, Variant>>& params = {}) {
        Query query("data_base");
        query.sql().setText(sql);
        for (const auto& [name, value] : params) query.paramByName(name).setValue(value);
        query.open();
        return test::rowsOf(query);
    }
};

TEST_F(OracleSql, StatementsReturnTheRowsOracleReturns) {
    // In the four-table chain, pedido 11 has no item, item 103 has no produto 9999 and produto
    // 1001 has no linha, hence the NULL columns. i.qtd > 1 without (+) filters after the join and
    // drops pedidos 11 and 13 and item 101; with i.qtd(+) > 1 those pedidos stay, with NULL. With
    // l.id = 3 the join needs p.valor > 60, which only pedido 10 (100.50) passes, so clientes 2
    // and 3 get NULL. Only item 103 lacks a produto, so the IN subquery yields pedido 13.
    const std::vector<OracleCase> cases = {
        {"(+) keeps orders without a customer",
         "SELECT p.id, c.nome FROM zulka.pedido p, zulka.cliente c WHERE c.id(+) = p.id_cliente ORDER BY p.id",
         {}, {{"10", "Ana"}, {"11", "Ana"}, {"12", "Bruno"}, {"13", "NULL"}}},
        {"outer-joined tables that other outer joins hang on",
         "SELECT p.id, i.id, pr.descricao, l.origem\n"
         "  FROM zulka.pedido p, zulka.item i, zulka.produto pr, zulka.linha l\n"
         " WHERE p.id = i.id_pedido(+)\n   AND i.id_produto = pr.id (+)\n   AND pr.id_linha = l.id(+)\n"
         " ORDER BY p.id, i.id",
         {},
         {{"10", "100", "Picanha", "M"}, {"10", "101", "Alcatra", "NULL"}, {"11", "NULL", "NULL", "NULL"},
          {"12", "102", "Fraldinha", "P"}, {"13", "103", "NULL", "NULL"}}},
        {"an inner condition on an outer-joined table filters after the join",
         "SELECT p.id, i.id FROM zulka.pedido p, zulka.item i WHERE i.id_pedido(+) = p.id AND i.qtd > 1 ORDER BY p.id",
         {}, {{"10", "100"}, {"12", "102"}}},
        {"a (+) condition on a constant belongs to the join",
         "SELECT p.id, i.id FROM zulka.pedido p, zulka.item i WHERE i.id_pedido(+) = p.id AND i.qtd(+) > 1 ORDER BY p.id",
         {}, {{"10", "100"}, {"11", "NULL"}, {"12", "102"}, {"13", "NULL"}}},
        {"the AND of BETWEEN does not split conditions",
         "SELECT p.id, c.nome FROM zulka.pedido p, zulka.cliente c\n"
         " WHERE c.id(+) = p.id_cliente AND p.id BETWEEN 11 AND 13 ORDER BY p.id",
         {}, {{"11", "Ana"}, {"12", "Bruno"}, {"13", "NULL"}}},
        {"an outer join hanging on two tables",
         "SELECT c.id, p.id FROM zulka.cliente c, zulka.linha l, zulka.pedido p\n"
         " WHERE p.id_cliente(+) = c.id AND p.valor(+) > l.id * 20 AND l.id = 3 ORDER BY c.id, p.id",
         {}, {{"1", "10"}, {"2", "NULL"}, {"3", "NULL"}}},
        {"(+) in both branches of UNION ALL inside a derived table without alias",
         "SELECT * FROM (SELECT p.id, c.nome FROM zulka.pedido p, zulka.cliente c\n"
         "                WHERE c.id(+) = p.id_cliente AND p.id < 12\n"
         "               UNION ALL\n"
         "               SELECT p.id, c.nome FROM zulka.pedido p, zulka.cliente c\n"
         "                WHERE p.id_cliente = c.id(+) AND p.id >= 13) ORDER BY 1",
         {}, {{"10", "Ana"}, {"11", "Ana"}, {"13", "NULL"}}},
        {"(+) in a subquery of the WHERE clause",
         "SELECT p.id FROM zulka.pedido p WHERE p.id IN (SELECT i.id_pedido FROM zulka.item i, zulka.produto pr\n"
         "                                              WHERE pr.id(+) = i.id_produto AND pr.descricao IS NULL)",
         {}, {{"13"}}},
        {"|| skips NULL operands and an all-NULL result is NULL",
         "SELECT '(' || c.nome || ')' X, c.nome || NULL Y FROM zulka.cliente c ORDER BY c.id",
         {}, {{"(Ana)", "Ana"}, {"(Bruno)", "Bruno"}, {"()", "NULL"}}},
        {"RRRR and RR print the year; quoted text in a format stays",
         "SELECT TO_CHAR(p.data_saida, 'DD/MM/RRRR') A, TO_CHAR(p.data_saida, 'DD/MM/RR') B,\n"
         "       TO_CHAR(p.data_saida, 'DD \"RR\" MM') C FROM zulka.pedido p WHERE p.id = 10",
         {}, {{"05/03/2024", "05/03/24", "05 RR 03"}}},
        {"result columns are named as Oracle names them",
         "SELECT id QUANTIDADE_CAIXA, nome \"Região de Venda\", id \"Data\", 'x' \"lower\" FROM zulka.cliente WHERE id = 1",
         {}, {{"1", "Ana", "1", "x"}}, {"QUANTIDADE_CAIXA", "Região de Venda", "Data", "lower"}},
        {"a name read from a result names the same column between double quotes",
         "SELECT * FROM (\nselect id QUANTIDADE_CAIXA, nome \"Região de Venda\" from zulka.cliente\n)\n"
         "/* Clausula WHERE */\nWHERE Upper(\"Região de Venda\") LIKE 'B%' \n/* Clausula ORDER BY */\n"
         "ORDER BY \"QUANTIDADE_CAIXA\"",
         {}, {{"2", "Bruno"}}, {"QUANTIDADE_CAIXA", "Região de Venda"}},
        {"UPPER and LIKE on a number compare its text",
         "SELECT * FROM (select id \"Romaneio\" from zulka.pedido)\n"
         "WHERE Upper(\"Romaneio\") LIKE '1%' AND \"Romaneio\" NOT LIKE '%3' ORDER BY 1",
         {}, {{"10"}, {"11"}, {"12"}}},
        {"a quote and :x inside a literal, and binds in comments, are left alone",
         "SELECT 'O''Brien :x' || :y T /* :z */ FROM DUAL -- :w", {{"y", "!"}}, {{"O'Brien :x!"}}},
        {"a /* inside a comment does not open another, as the server would read it",
         "SELECT 1 A /* a /* b */, 2 B /* c */ FROM DUAL", {}, {{"1", "2"}}},
        {"a line comment ends at a carriage return, and what follows it is translated",
         "SELECT 'x' -- note\r|| NULL T FROM DUAL", {}, {{"x"}}},
        {":: is a cast, not a parameter", "SELECT '5'::integer + 1 N FROM DUAL", {}, {{"6"}}},
        {"bind variables of every type",
         "SELECT :f F, :i I, :t T, :d D, :n N FROM DUAL",
         {{"f", 2.5}, {"i", 42}, {"t", "abc"}, {"d", DateTime::fromDateTime(2024, 3, 5, 10, 20, 30)},
          {"n", Variant()}},
         {{"2.5", "42", "abc", "05/03/2024 10:20:30", "NULL"}}},
        {"one name used twice takes one value",
         "SELECT COUNT(*) N FROM zulka.pedido WHERE id_cliente = :c OR id = :C", {{"c", 1}}, {{"2"}}},
        {"a positional-looking name, bound as text, compares with a number",
         "SELECT nome FROM zulka.cliente WHERE id = :1", {{"1", "2"}}, {{"Bruno"}}},
        {"dd/mm/yyyy text compares with a date once the NLS settings ran",
         "SELECT COUNT(*) N FROM zulka.pedido r WHERE r.data_saida = '05/03/2024'", {}, {{"2"}}},
        {"TRUNC of a date-time", "SELECT TRUNC(p.data_saida) \"Data\" FROM zulka.pedido p WHERE p.id = 11", {},
         {{"06/03/2024"}}},
        {"MINUS", "SELECT id FROM zulka.cliente MINUS SELECT id_cliente FROM zulka.pedido ORDER BY 1", {}, {{"3"}}},
        {"a schema function with two-part name", "SELECT ZULKA.DOBRO(:x) D FROM DUAL", {{"x", 21}}, {{"42"}}},
        {"NVL and DECODE",
         "SELECT NVL(c.nome, '-') N, DECODE(c.id, 1, 'um', 2, 'dois', 'outro') D FROM zulka.cliente c ORDER BY c.id",
         {}, {{"Ana", "um"}, {"Bruno", "dois"}, {"-", "outro"}}},
        {"DECODE matches NULL with NULL, as in the report statement",
         "SELECT p.id, DECODE(p.valor, NULL, '', TO_CHAR(TO_CHAR(p.valor, '000000') || '/')) || 'x' V,\n"
         "       DECODE(TO_CHAR(p.data_saida, 'DD/MM/YYYY'), '05/03/2024', p.data_saida, NULL, p.data_saida,\n"
         "              p.data_saida + 1) D\n"
         "  FROM zulka.pedido p ORDER BY p.id",
         {},
         {{"10", " 000101/x", "05/03/2024"}, {"11", "x", "07/03/2024 14:30:00"}, {"12", " 000050/x", "NULL"},
          {"13", " 000010/x", "05/03/2024"}}},
    };
    // :c and :C are one parameter, and id_cliente = 1 matches pedidos 10 and 11, hence 2.
    // '05/03/2024' matches pedidos 10 and 13 only because open() set DateStyle to SQL, DMY. MINUS
    // leaves cliente 3, the only one without a pedido. In the report case, 100.50 under '000000'
    // rounds to ' 000101' with a blank for the sign. Pedido 11's NULL valor gives '', so only 'x'
    // remains. Its date matches neither '05/03/2024' nor NULL, so it moves one day to 07/03/2024
    // 14:30:00.
    expectOracleRows(cases);
}

// Checks that each bound value's kind survives the round trip: a float, an integer, a date and a
// string come back as Float, Integer, DateTime and Text fields.
TEST_F(OracleSql, BoundNumbersAndDatesComeBackWithTheirTypes) {
    Query query;
    query.sql().add("SELECT :f F, :i I, :d D, :t T FROM DUAL");
    query.paramByName("f").setAsFloat(2.5);
    query.paramByName("i").setAsInteger(42);
    query.paramByName("d").setAsDateTime(DateTime::fromDate(2024, 3, 5));
    query.paramByName("t").setAsString("texto");
    query.open();
    EXPECT_EQ(query.fieldByName("F").dataType(), FieldType::Float);
    EXPECT_EQ(query.fieldByName("I").dataType(), FieldType::Integer);
    EXPECT_EQ(query.fieldByName("D").dataType(), FieldType::DateTime);
    EXPECT_EQ(query.fieldByName("T").dataType(), FieldType::Text);
}

// Rows 1 and 2 are inserted over the raw connection. The block deletes row 1 and sets the empresa
// to 7, which get_empresa reads back from the session setting. The parameter is written :id but
// looked up as "ID", so the name matches despite its case. The log is emptied afterwards because
// the next test counts its rows.
TEST_F(OracleSql, BlockRunsTwoCallsAndADeleteInOrder) {
    zulka::test::execute(conn(), "INSERT INTO zulka.log VALUES (1, 'um'), (2, 'dois')");
    Query block;
    block.sql().add("BEGIN ZULKA.PKG_ZULKA.SET_EMPRESA(:empresa); ZULKA.SET_NLS_PARAMETERS;");
    block.sql().add("  DELETE zulka.log WHERE id = :id; END;");
    block.paramByName("empresa").setAsFloat(7);
    block.paramByName("ID").setAsInteger(1);
    block.execSql();
    // The empresa was bound as a float, yet the numeric function gives it back as "7".
    EXPECT_EQ(run("select ZULKA.PKG_ZULKA.Get_Empresa EMPRESA from dual"), (Rows{{"7"}}));
    EXPECT_EQ(run("SELECT id FROM zulka.log ORDER BY id"), (Rows{{"2"}}));
    zulka::test::execute(conn(), "DELETE FROM zulka.log");
}

// The block deletes row 5 and then raises. Row 5 still being there shows the delete was undone
// with the failure, and the message must arrive exactly as raised.
TEST_F(OracleSql, AFailingBlockLeavesNothingHalfDone) {
    zulka::test::execute(conn(), "INSERT INTO zulka.log VALUES (5, 'cinco')");
    Query block;
    block.sql().add("BEGIN DELETE zulka.log WHERE id = 5; ZULKA.FALHA; END;");
    try {
        block.execSql();
        FAIL() << "the block should have failed";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-20001: falha de teste");
    }
    EXPECT_EQ(run("SELECT COUNT(*) N FROM zulka.log WHERE id = 5"), (Rows{{"1"}}));

    // Inside the host's own transaction the block rolls back to its savepoint only.
    zulka::test::execute(conn(), "BEGIN; INSERT INTO zulka.log VALUES (6, 'seis')");
    EXPECT_THROW(block.execSql(), DatabaseError);
    zulka::test::execute(conn(), "COMMIT");
    // Rows 5 and 6 both remain: the failed block's DELETE was undone, while the insert made
    // earlier in the same transaction was kept and committed.
    EXPECT_EQ(run("SELECT id FROM zulka.log ORDER BY id"), (Rows{{"5"}, {"6"}}));
    zulka::test::execute(conn(), "DELETE FROM zulka.log");
}

// current_user is read over the raw connection after each attempt, and RESET ROLE follows each
// success so the next attempt starts from the original user. The wrong password must fail with
// SQLSTATE 28P01 and appear neither in the message nor in the detail. The last attempt passes the
// password as a bound parameter instead of literal text.
TEST_F(OracleSql, SetRoleChecksThePasswordAndNeverShowsIt) {
    Query role;
    role.sql().add(std::string("SET ROLE ZULKA_USER IDENTIFIED BY ") + test::kRolePassword);
    role.execSql();
    EXPECT_EQ(zulka::test::queryValue(conn(), "SELECT current_user"), "zulka_user");
    zulka::test::execute(conn(), "RESET ROLE");

    const std::string wrong = "WRONGPASSWORD123";
    role.sql().clear();
    role.sql().add("SET ROLE ZULKA_USER IDENTIFIED BY " + wrong);
    try {
        role.execSql();
        FAIL() << "a wrong password must be refused";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "28P01");
        EXPECT_EQ(std::string(e.what()).find(wrong), std::string::npos) << e.what();
        EXPECT_EQ(e.detail().find(wrong), std::string::npos);
    }
    // The refused attempt must leave the session's role unchanged.
    EXPECT_NE(zulka::test::queryValue(conn(), "SELECT current_user"), "zulka_user");

    role.sql().clear();
    role.sql().add("SET ROLE ZULKA_USER IDENTIFIED BY :senha");
    role.paramByName("senha").setAsString(test::kRolePassword);
    role.execSql();
    EXPECT_EQ(zulka::test::queryValue(conn(), "SELECT current_user"), "zulka_user");
    zulka::test::execute(conn(), "RESET ROLE");
}

// SYSDATE must come back as a DateTime with no milliseconds, keep its quoted alias "Data"
// unchanged, and lie within one minute of the client's clock.
TEST_F(OracleSql, SysdateIsTheServerClockToTheSecond) {
    Query query;
    query.sql().add("SELECT SYSDATE \"Data\" FROM DUAL");
    query.open();
    Field& data = query.fieldByName("Data");
    EXPECT_EQ(data.fieldName(), "Data");
    EXPECT_EQ(data.dataType(), FieldType::DateTime);
    EXPECT_EQ(data.asDateTime().parts().millisecond, 0);
    // 60.0 / 86400.0 is one minute expressed in days.
    EXPECT_NEAR(data.asDateTime().days(), DateTime::now().days(), 60.0 / 86400.0);
}

TEST_F(OracleSql, BadStatementsFailLoudlyAndLeaveTheComponentUsable) {
    // Each case pairs a statement with a piece of its error message; the list covers lexing,
    // outer-join rules, format checks and PL/SQL the layer does not accept.
    struct BadCase {
        const char* sql;
        const char* message;  // part of the message
    };
    const std::vector<BadCase> cases = {
        {"SELECT 'abc FROM DUAL", "Unterminated string literal"},
        {"SELECT \"abc FROM DUAL", "Unterminated quoted identifier"},
        {"SELECT (1 + 2 FROM DUAL", "Unbalanced parenthesis"},
        {"SELECT 1 + 2) FROM DUAL", "Unbalanced parenthesis"},
        {"SELECT * FROM zulka.nao_existe", "relation \"zulka.nao_existe\" does not exist"},
        {"SELECT nao_existe FROM zulka.cliente", "column \"nao_existe\" does not exist"},
        {"SELECT p.id FROM zulka.pedido p, zulka.cliente c WHERE c.id(+) = p.id_cliente OR p.id = 1",
         "(+) is not allowed in an operand of OR or IN"},
        {"SELECT p.id FROM zulka.pedido p, zulka.cliente c, zulka.item i WHERE c.id(+) = i.id(+)",
         "may outer-join only one table"},
        {"SELECT p.id FROM zulka.pedido p, zulka.cliente c WHERE c.id(+) = id_cliente", "must name its table"},
        {"SELECT p.id FROM zulka.pedido p, zulka.cliente c WHERE x.id(+) = p.id_cliente", "not in the FROM clause"},
        {"SELECT p.id FROM zulka.pedido p JOIN zulka.cliente c ON c.id = p.id_cliente WHERE c.id(+) = p.id",
         "cannot be combined with JOIN"},
        {"SELECT c.nome(+) FROM zulka.pedido p, zulka.cliente c WHERE c.id = p.id_cliente",
         "(+) is only understood in the WHERE clause"},
        {"SELECT p.id FROM zulka.pedido p, zulka.item i WHERE p.id(+) = i.id_pedido AND i.id_pedido(+) = p.id",
         "outer-joined to each other"},
        {"SELECT TO_CHAR(data_saida, :formato) FROM zulka.pedido", "date format that is not a literal"},
        {"SELECT TO_CHAR(data_saida, 'YEAR') FROM zulka.pedido", "Date format element YEAR"},
        {"SELECT id FROM zulka.cliente WHERE ROWNUM < 2", "ROWNUM is not supported"},
        {"DECLARE x number; BEGIN NULL; END;", "declarations are not supported"},
        {"BEGIN IF 1 = 1 THEN NULL; END IF; END;", "Only procedure calls and DML"},
        {"SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", "More than one statement"},
        {"SELECT q'[it's]' FROM DUAL", "Alternative quoting"},
    };
    // One Query serves every case, so after each failure it must be inactive and able to open a
    // plain statement again; close() leaves it ready for the next setText.
    Query query;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        query.sql().setText(c.sql);
        try {
            query.open();
            // FAIL() returns from the test, so one accepted statement ends the loop and the
            // remaining cases go unchecked.
            FAIL() << "should have failed";
        } catch (const DatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_FALSE(query.active());
        query.sql().setText("SELECT 1 X FROM DUAL");
        query.open();
        EXPECT_EQ(query.fieldByName("X").asInteger(), 1);
        query.close();
    }
}

// Each refusal must come before anything reaches the server: an unknown name, an unset :nome, and
// text holding a NUL byte, after which :nome is still unset. Three clientes remaining shows the
// DELETE never ran.
TEST_F(OracleSql, BadParametersAndOversizedStatementsAreRefusedBeforeAnythingRuns) {
    Query query;
    query.sql().add("DELETE zulka.cliente WHERE nome = :nome");
    // paramByName refuses a name the statement does not contain, rather than creating it.
    EXPECT_THROW(query.paramByName("outro"), DatabaseError);
    EXPECT_THROW(query.execSql(), DatabaseError);  // :nome never set
    EXPECT_THROW(query.paramByName("nome").setAsString(std::string("An\0a", 4)), DatabaseError);
    EXPECT_FALSE(query.paramByName("nome").isSet());
    EXPECT_EQ(run("SELECT COUNT(*) N FROM zulka.cliente"), (Rows{{"3"}}));

    Query huge;
    // The literal alone is kMaxStatementBytes long, so the whole statement is over the limit and
    // translation refuses it; the next run shows the layer still works.
    huge.sql().add("SELECT 1 X FROM DUAL WHERE 'a' = '" + std::string(kMaxStatementBytes, 'a') + "'");
    EXPECT_THROW(huge.open(), TranslationError);
    EXPECT_EQ(run("SELECT 1 X FROM DUAL"), (Rows{{"1"}}));
}

}  // namespace
}  // namespace zulka::db
