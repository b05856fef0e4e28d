#include "tools/zulka-db/host_database.h"

#include <chrono>
#include <ostream>
#include <stdexcept>

#include "database/scripts.h"
#include "platform/db/role_proof.h"
#include "tools/zulka-db/connection.h"

namespace zulka::db_tool {
namespace {

const char* const kSearchPath = "oracle, pg_catalog, \"$user\", public";

// The role exists once per server and may be created by another run at the same moment.
const char* const kCreateRole = R"(
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zulka_user') THEN
        CREATE ROLE zulka_user NOLOGIN;
    END IF;
EXCEPTION WHEN duplicate_object OR unique_violation THEN
    NULL;
END;
$$)";

void recreateDatabase(const CommandLine& line, std::ostream& log) {
    Connection server(line.server, "postgres");
    const bool exists =
        !server.query("SELECT 1 FROM pg_database WHERE datname = $1", {line.database}).empty();
    const std::string name = server.identifier(line.database);
    if (exists && line.action == Action::Create)
        throw std::runtime_error("database " + line.database +
                                 " already exists; 'reset' drops and re-creates it");
    if (exists) {
        log << "dropping database " << line.database << '\n';
        server.execute("DROP DATABASE " + name + " WITH (FORCE)");
    }
    log << "creating database " << line.database << '\n';
    server.execute("CREATE DATABASE " + name + " TEMPLATE template0 ENCODING 'UTF8'");
    server.execute("ALTER DATABASE " + name + " SET search_path TO " + kSearchPath);
    // SYSDATE is the server's local time, as the library's clock check expects; orafce would
    // give GMT.
    server.execute(
        server.query("SELECT format('ALTER DATABASE %I SET orafce.timezone TO %L', $1::text, "
                     "current_setting('TimeZone'))",
                     {line.database}));
    // The traceability annex groups every box of a manifest; 100,000 of them group in memory.
    server.execute("ALTER DATABASE " + name + " SET work_mem TO '32MB'");
    // Its statement joins sixteen tables, partly with explicit outer joins: the planner must
    // order all of them at once, exhaustively, to start from the manifest and reach the boxes
    // through their indexes instead of reading every box of every manifest.
    server.execute("ALTER DATABASE " + name + " SET join_collapse_limit TO 16");
    server.execute("ALTER DATABASE " + name + " SET from_collapse_limit TO 16");
    server.execute("ALTER DATABASE " + name + " SET geqo_threshold TO 17");
    server.execute(kCreateRole);
}

// Only the verifier reaches the table, made here: the password never goes to the server. The
// verifier is kept out of the server's log as well, since with it and a logged proof one could
// answer a challenge.
void storeRolePassword(Connection& db, const std::optional<std::string>& password, std::ostream& log) {
    if (!password) {
        log << "warning: no role password setting (ZULKA_ROLE_PASSWORD or ZULKA_SETTINGS); "
               "ZULKA_USER cannot be enabled\n";
        return;
    }
    db.execute(
        "SET LOCAL log_statement = 'none'; SET LOCAL log_min_duration_statement = -1; "
        "SET LOCAL log_parameter_max_length = 0; SET LOCAL log_parameter_max_length_on_error = 0");
    const zulka::db::RoleVerifier verifier = zulka::db::makeRoleVerifier(*password);
    db.query(
        "INSERT INTO zulka_seguranca.senha_papel (papel, sal, iteracoes, chave_armazenada) "
        "VALUES ('zulka_user', decode($1, 'hex'), $2::integer, decode($3, 'hex'))",
        {zulka::db::toHex(verifier.salt), std::to_string(verifier.iterations),
         zulka::db::toHex(verifier.storedKey)});
}

void generate(Connection& db, const CommandLine& line, std::ostream& log) {
    const auto& size = *line.generate;
    log << "generating " << size.manifests << " manifests of " << size.companies << " companies, "
        << size.lots << " boxes on manifest 1, seed " << line.seed << '\n';
    db.query(
        "SELECT set_config('zulka_gerador.lotes', $1, true), set_config('zulka_gerador.romaneios', $2, true),"
        " set_config('zulka_gerador.empresas', $3, true), set_config('zulka_gerador.semente', $4, true)",
        {std::to_string(size.lots), std::to_string(size.manifests), std::to_string(size.companies),
         std::to_string(line.seed)});
    db.execute(std::string(database::generatorScript().text));
}

}  // namespace

void buildHostDatabase(const CommandLine& line, const std::optional<std::string>& rolePassword,
                       std::ostream& log) {
    const auto start = std::chrono::steady_clock::now();
    recreateDatabase(line, log);

    Connection db(line.server, line.database);
    db.execute(std::string("SET search_path TO ") + kSearchPath);
    db.execute("BEGIN");
    db.execute("CREATE EXTENSION orafce");
    for (const auto& script : database::schemaScripts()) {
        log << "running " << script.name << '\n';
        try {
            db.execute(std::string(script.text));
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string(script.name) + ": " + e.what());
        }
    }
    storeRolePassword(db, rolePassword, log);
    if (line.demo) {
        log << "loading the demo data set\n";
        db.execute(std::string(database::demoScript().text));
    } else if (line.generate) {
        generate(db, line, log);
    }
    db.execute("COMMIT");
    db.execute("ANALYZE");
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    log << "database " << line.database << " ready in " << seconds << " s\n";
}

}  // namespace zulka::db_tool
