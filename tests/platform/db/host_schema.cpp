/*
 * Builds a PostgreSQL test database shaped like the host's zulka schema, and gives test suites
 * shared ways to run Oracle-style statements through Query and compare the results.
 * createHostSchema runs the compatibility script first, then the fixture tables, rows, functions
 * and role. It then runs the 06_papel.sql script and last inserts the password verifier row, which
 * needs the table that script creates. HostDatabase creates the database, connects, builds the
 * schema and only then lets its Database component adopt the connection. expectOracleRows opens
 * each case and turns its result into text rows with rowsOf.
 */
#include "tests/platform/db/host_schema.h"

#include "database/scripts.h"
#include "platform/db/errors.h"
#include "platform/db/role_proof.h"
#include "tests/support/test_database.h"

namespace zulka::db::test {

void createHostSchema(PGconn* conn) {
    zulka::test::execute(conn, std::string(database::oracleCompatibilityScript().text));
    // The rows leave gaps on purpose for outer joins and NULL handling: cliente 3 has no name,
    // pedido 13 points at the absent cliente 99, pedido 11 has no valor and pedido 12 has no
    // data_saida. Item 103 points at the absent produto 9999, and produto 1001 has no linha.
    // set_nls_parameters switches DateStyle to SQL, DMY for the session, giving the dd/mm/yyyy
    // text the tests expect. The role is created only if absent, and a duplicate from a concurrent
    // creation is swallowed.
    zulka::test::execute(conn, R"sql(
CREATE SCHEMA zulka;
CREATE TABLE zulka.cliente (id numeric PRIMARY KEY, nome varchar(40));
CREATE TABLE zulka.pedido (id numeric PRIMARY KEY, id_cliente numeric, valor numeric(12,2),
                           data_saida timestamp(0));
CREATE TABLE zulka.item (id numeric PRIMARY KEY, id_pedido numeric, id_produto numeric, qtd numeric);
CREATE TABLE zulka.produto (id numeric PRIMARY KEY, descricao varchar(40), id_linha numeric);
CREATE TABLE zulka.linha (id numeric PRIMARY KEY, origem varchar(1));
CREATE TABLE zulka.log (id numeric PRIMARY KEY, texto varchar(40));
INSERT INTO zulka.cliente VALUES (1, 'Ana'), (2, 'Bruno'), (3, NULL);
INSERT INTO zulka.pedido VALUES (10, 1, 100.50, '2024-03-05'), (11, 1, NULL, '2024-03-06 14:30:00'),
                                (12, 2, 50, NULL), (13, 99, 10, '2024-03-05');
INSERT INTO zulka.item VALUES (100, 10, 1000, 2), (101, 10, 1001, 1), (102, 12, 1002, 5), (103, 13, 9999, 1);
INSERT INTO zulka.produto VALUES (1000, 'Picanha', 1), (1001, 'Alcatra', NULL), (1002, 'Fraldinha', 2);
INSERT INTO zulka.linha VALUES (1, 'M'), (2, 'P'), (3, 'X');

CREATE FUNCTION zulka.pkg_zulka__set_empresa(empresa numeric) RETURNS void LANGUAGE sql
  AS $$ SELECT set_config('zulka.empresa', empresa::text, false) $$;
CREATE FUNCTION zulka.pkg_zulka__get_empresa() RETURNS numeric LANGUAGE sql
  AS $$ SELECT nullif(current_setting('zulka.empresa', true), '')::numeric $$;
CREATE FUNCTION zulka.set_nls_parameters() RETURNS void LANGUAGE sql
  AS $$ SELECT set_config('DateStyle', 'SQL, DMY', false) $$;
CREATE FUNCTION zulka.dobro(x numeric) RETURNS numeric LANGUAGE sql AS $$ SELECT x * 2 $$;
CREATE FUNCTION zulka.falha() RETURNS void LANGUAGE plpgsql
  AS $$ BEGIN RAISE EXCEPTION 'ORA-20001: falha de teste'; END $$;
CREATE FUNCTION zulka.aviso(texto text) RETURNS void LANGUAGE plpgsql
  AS $$ BEGIN RAISE NOTICE '%', texto; END $$;

-- Roles belong to the whole cluster, which other test suites share at the same moment.
DO $do$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zulka_user') THEN CREATE ROLE zulka_user NOLOGIN; END IF;
EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
END $do$;
GRANT USAGE ON SCHEMA zulka TO zulka_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA zulka TO zulka_user;
)sql");
    // The host database's own way of taking the role by proof, with the tests' role password.
    for (const auto& script : database::schemaScripts())
        if (script.name == "06_papel.sql") zulka::test::execute(conn, std::string(script.text));
    // Salt and stored key are sent as hex text and decoded on the server. params points into
    // values, so values must stay alive until PQexecParams returns.
    const RoleVerifier verifier = makeRoleVerifier(kRolePassword);
    const std::string values[] = {toHex(verifier.salt), std::to_string(verifier.iterations), toHex(verifier.storedKey)};
    const char* params[] = {values[0].c_str(), values[1].c_str(), values[2].c_str()};
    PQclear(PQexecParams(conn,
                         "INSERT INTO zulka_seguranca.senha_papel VALUES "
                         "('zulka_user', decode($1, 'hex'), $2::integer, decode($3, 'hex'))",
                         3, nullptr, params, nullptr, nullptr, 0));
}

// Members are built in declaration order, so the database exists before connect(), and the schema
// exists before the component adopts the connection.
HostDatabase::HostDatabase(std::string_view purpose) : database(purpose), connection(database.connect()) {
    createHostSchema(connection.get());
    component.adopt(connection.get());
}

void NlsHostSuite::expectOracleRows(const std::vector<OracleCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Query query;
        query.sql().setText(c.sql);
        for (const auto& [name, value] : c.params) query.paramByName(name).setValue(value);
        try {
            query.open();
        } catch (const DatabaseError& e) {
            ADD_FAILURE() << e.what();
            // The query never opened, so the row comparison is skipped and later cases still run.
            continue;
        }
        EXPECT_EQ(rowsOf(query), c.rows);
        if (!c.columns.empty()) {
            EXPECT_EQ(query.fieldNames(), c.columns);
        }
    }
}

std::vector<std::vector<std::string>> rowsOf(Query& query) {
    std::vector<std::vector<std::string>> rows;
    for (query.first(); !query.eof(); query.next()) {
        std::vector<std::string> row;
        for (int c = 0; c < query.fieldCount(); ++c)
            row.push_back(query.field(c).isNull() ? "NULL" : query.field(c).asString());
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace zulka::db::test
