// The translation as text: what the database side relies on (function names, parameters) and
// what must pass through untouched.
#include <gtest/gtest.h>

#include "platform/db/errors.h"
#include "platform/db/sql_translation.h"
#include "tests/platform/db/report_statement.h"

namespace zulka::db {
namespace {

std::string single(const std::string& oracle) {
    const TranslatedSql translated = translateOracleSql(oracle);
    EXPECT_EQ(translated.statements.size(), 1u);
    return translated.statements.at(0).sql;
}

TEST(OracleTranslation, PackageMembersParametersAndDeleteFollowTheDatabaseContract) {
    struct Case {
        const char* oracle;
        const char* postgres;
    };
    const Case cases[] = {
        {"BEGIN ZULKA.PKG_ZULKA.SET_EMPRESA(:empresa); END;", "SELECT ZULKA.PKG_ZULKA__SET_EMPRESA($1)"},
        {"BEGIN ZULKA.SET_NLS_PARAMETERS; END;", "SELECT ZULKA.SET_NLS_PARAMETERS()"},
        {"select zulka.pkg_erro.mensagem_erro(:1) mensagem from dual",
         "select zulka.pkg_erro__mensagem_erro($1) mensagem from (SELECT 'X'::varchar AS dummy) dual"},
        {"delete zulka.zulka_session where name like '*BDE*%'",
         "delete FROM zulka.zulka_session where zulka_oracle.as_text(name) like '*BDE*%'"},
        {"SELECT a FROM t WHERE x = :A AND y = :a AND z = :b", "SELECT a FROM t WHERE x = $1 AND y = $1 AND z = $2"},
        {"SELECT \"ABC\", \"abc\", \"Abc\", \"Região de Venda\" FROM t",
         "SELECT \"abc\", \"ABC\", \"Abc\", \"Região de Venda\" FROM t"},
    };
    for (const auto& c : cases) EXPECT_EQ(single(c.oracle), c.postgres) << c.oracle;
}

TEST(OracleTranslation, LiteralsCommentsAndCastsPassThroughByteForByte) {
    const std::string oracle =
        "SELECT 'it''s :x (+) ||', x::text /* :y \"Q\" (+) */ -- :z\r\n"
        "  FROM t WHERE a := 1";  // := is no parameter (the server will reject it, not us)
    const TranslatedSql translated = translateOracleSql(oracle);
    EXPECT_TRUE(translated.parameterNames.empty());
    EXPECT_EQ(translated.statements.at(0).sql, oracle);
}

// The server reads $1 as a parameter of its own and $$ as the start of a string: a $ that does
// not continue a name would change what the statement says, so it is refused, never sent.
TEST(OracleTranslation, DollarOutsideANameIsRefused) {
    for (const char* refused :
         {"SELECT :a, $1 FROM DUAL", "SELECT $$x$$ FROM DUAL", "SELECT 1 FROM t WHERE a = $tag$b$tag$"})
        EXPECT_THROW(translateOracleSql(refused), TranslationError) << refused;
    // Inside names, literals, quoted names and comments it is only a character.
    const std::string passes = "SELECT a$b, 'x$1', \"$2\" /* $3 */ FROM t$ -- $$\n";
    EXPECT_EQ(single(passes), passes);
}

// What the server's lexer reads otherwise than Oracle's is refused, or rewritten so that the
// server reads what Oracle would; untranslated Oracle never reaches the server.
TEST(OracleTranslation, TextTheServerWouldReadOtherwiseIsRefusedOrMadeSafe) {
    for (const char* refused : {
             "||", "SELECT || 'a' FROM DUAL", "SELECT 'a' FROM t WHERE || x = 1",  // || without an operand
             "SELECT a#b FROM t", "SELECT 1 FROM t WHERE a # 1 = 0",                // the server's # operator
             "SELECT e'a' FROM DUAL", "SELECT X'1F' FROM DUAL", "SELECT u&'\\0041' FROM DUAL",
             "SELECT p.id. DECODE(p.x, 1, 'a', 'b') FROM p", "SELECT p . id FROM p", "SELECT .x FROM t",
             "SELECT.DECODE(a, 1, 'x', 'y') FROM t",
         })
        EXPECT_THROW(translateOracleSql(refused), TranslationError) << refused;

    struct Case {
        const char* oracle;
        const char* postgres;
    };
    const Case cases[] = {
        // The server nests block comments: the inner "/*" would hide ", 2" from it.
        {"SELECT 1 /* a /* b */, 2 /* c */ FROM t", "SELECT 1 /* a / * b */, 2 /* c */ FROM t"},
        // The server ends a line comment at a lone CR, so what follows is code and is translated.
        {"SELECT a -- note\r|| b FROM t",
         "SELECT NULLIF(pg_catalog.concat(zulka_oracle.as_text(a), zulka_oracle.as_text(b)), '') FROM t"},
    };
    for (const auto& c : cases) EXPECT_EQ(single(c.oracle), c.postgres) << c.oracle;
    // Neighbours of the refused forms that both read alike still pass: a star or a quoted part
    // after a dot, the national and typed literals, a dotted call written without blanks.
    EXPECT_EQ(single("SELECT t.*, \"S\".t.c, n'x', DATE'2024-01-01' FROM t"),
              "SELECT t.*, \"s\".t.c, n'x', DATE'2024-01-01' FROM t");
    EXPECT_EQ(single("SELECT p.id.DECODE(1) FROM t"), "SELECT p.id__DECODE(1) FROM t");
}

TEST(OracleTranslation, RewrittenTextKeepsTokenBoundaries) {
    struct Case {
        const char* oracle;
        const char* postgres;
    };
    const Case cases[] = {
        {"SELECT 1 FROM t WHERE x = 1 AND:c=1", "SELECT 1 FROM t WHERE x = 1 AND $1=1"},
        {"SELECT :\"R \"2 FROM t", "SELECT $1 2 FROM t"},
        {"SELECT 1 FROM t WHERE (a)LIKE 'a%'", "SELECT 1 FROM t WHERE zulka_oracle.as_text((a))LIKE 'a%'"},
        {"SELECT a.x FROM a -- x\n, b WHERE b.id(+) = a.id -- y",
         "SELECT a.x FROM a\n  LEFT JOIN b ON (b.id = a.id)\n"},
        {"SELECT 1 FROM a, b WHERE b.x(+) = a.x AND b.z(+)IS NULL",
         "SELECT 1 FROM a\n  LEFT JOIN b ON (b.x = a.x) AND (b.z IS NULL)\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(single(c.oracle), c.postgres) << c.oracle;
}

TEST(OracleTranslation, BlockStatementsRunInOrderWithSharedParameters) {
    const TranslatedSql block = translateOracleSql(
        "BEGIN  ZULKA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
        "  DELETE ZULKA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE a = :x;  P(:y, :x);END;");
    ASSERT_EQ(block.statements.size(), 3u);
    EXPECT_EQ(block.statements[0].sql, "SELECT ZULKA_FIS.PKG_INCONSISTENCIA_CONTABIL__zera_inconsistencia()");
    EXPECT_EQ(block.statements[1].sql, "DELETE FROM ZULKA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE a = $1");
    EXPECT_EQ(block.statements[2].sql, "SELECT P($1, $2)");
    EXPECT_EQ(block.parameterNames, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(block.statements[2].parameters, (std::vector<std::size_t>{1, 0}));
    EXPECT_TRUE(block.atomic);
}

// SET ROLE ... IDENTIFIED BY sends no statement text at all: the session proves the password
// (the password itself never leaves the process), in every form the statement may take.
TEST(OracleTranslation, RolePasswordIsNeverStatementText) {
    const std::string password = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123";
    const auto role = translateCached("SET ROLE ZULKA_USER IDENTIFIED BY " + password);
    ASSERT_TRUE(role->protectedRole);
    EXPECT_TRUE(role->statements.empty());
    EXPECT_EQ(role->protectedRole->role, "ZULKA_USER");
    EXPECT_EQ(role->protectedRole->roleSql, "SET ROLE ZULKA_USER");
    EXPECT_EQ(role->fixedValues, (std::vector<std::string>{password}));
    // Not cached: the next translation of the same text is a new one.
    EXPECT_NE(translateCached("SET ROLE ZULKA_USER IDENTIFIED BY " + password), role);
    struct Form {
        const char* statement;
        const char* password;
    };
    const Form forms[] = {
        {"set role zulka_user identified by 9x'y\"z;", "9x'y\"z"},
        {"SET ROLE ZULKA_USER IDENTIFIED BY \"Quoted Pw\"", "Quoted Pw"},
        {"  SET  ROLE ZULKA_USER\nIDENTIFIED BY 'lit''eral'  ", "lit'eral"},
        {"/*PRG# 1*/ SET ROLE ZULKA_USER IDENTIFIED BY S3CRET", "S3CRET"},
        {"-- role\n/* a */ /* b */SET ROLE ZULKA_USER IDENTIFIED BY S3CRET -- done\n", "S3CRET"},
        {"SET ROLE ZULKA_USER IDENTIFIED BY S3CRET /* done */ ;", "S3CRET"},
    };
    for (const auto& form : forms) {
        const TranslatedSql translated = translateOracleSql(form.statement);
        ASSERT_TRUE(translated.protectedRole) << form.statement;
        EXPECT_TRUE(translated.statements.empty()) << form.statement;
        EXPECT_EQ(translated.fixedValues, (std::vector<std::string>{form.password})) << form.statement;
        EXPECT_EQ(translated.protectedRole->password, 0u);
    }
    const TranslatedSql bound = translateOracleSql("/*PRG# 2*/ SET ROLE ZULKA_USER IDENTIFIED BY :senha");
    EXPECT_EQ(bound.parameterNames, (std::vector<std::string>{"senha"}));
    EXPECT_TRUE(bound.fixedValues.empty());
    ASSERT_TRUE(bound.protectedRole);
    EXPECT_EQ(bound.protectedRole->password, 0u);

    // Anything else that carries a password in its text is refused unsent, without showing it.
    for (const std::string& refused :
         {"SET ROLE ZULKA_USER IDENTIFIED " + password, "SET ROLE ZULKA_USER IDENTIFIED BY " + password + " extra",
          "ALTER USER scott IDENTIFIED BY " + password, "/* x */ CREATE USER u IDENTIFIED BY \"" + password + "\"",
          "BEGIN EXECUTE_IMMEDIATE; ALTER USER u IDENTIFIED BY " + password + "; END;",
          // A role "name" that is not one name would reach the SET ROLE statement as written.
          "SET ROLE zulka_u(+)s)r IDENTIFIED BY " + password, "SET ROLE 1role IDENTIFIED BY " + password,
          "SET ROLE a,b IDENTIFIED BY " + password, "SET ROLE a#b IDENTIFIED BY " + password}) {
        try {
            translateOracleSql(refused);
            ADD_FAILURE() << refused;
        } catch (const TranslationError& e) {
            EXPECT_EQ(std::string(e.what()).find(password), std::string::npos) << e.what();
        }
    }
}

TEST(OracleTranslation, CacheAnswersTheSameTextWithTheSameTranslation) {
    const std::string text = "SELECT a FROM t1, t2 WHERE t2.id(+) = t1.id";
    EXPECT_EQ(translateCached(text), translateCached(text));
}

TEST(OracleTranslation, EveryCutOfTheReportStatementTranslatesOrIsRefused) {
    const std::string statement = kReportStatement;
    int refused = 0;
    for (std::size_t length = 0; length <= statement.size(); length += 7) {
        try {
            translateOracleSql(statement.substr(0, length));
        } catch (const TranslationError&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);  // most cuts leave a literal or a parenthesis open
}

TEST(OracleTranslation, ReportedNamesSwapSingleCaseNames) {
    EXPECT_EQ(oracleColumnName("quantidade_caixa"), "QUANTIDADE_CAIXA");
    EXPECT_EQ(oracleColumnName("ROMANEIO"), "romaneio");
    EXPECT_EQ(oracleColumnName("Data"), "Data");
    EXPECT_EQ(oracleColumnName("Região de Venda"), "Região de Venda");
}

}  // namespace
}  // namespace zulka::db
