// zulka-db as the tests, the benchmarks and the demo run it: a real program on the test cluster.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "tests/database/host_database_fixture.h"
#include "tests/support/test_cluster.h"

using namespace zulka::test;

namespace {

// Opens a fresh connection for each call and closes it when conn leaves scope, so each query runs
// in its own session against db.
std::string value(const HostDatabase& db, const std::string& sql) {
    const auto conn = db.connect();
    return queryValue(conn.get(), sql);
}

// A fingerprint of the generated rows, independent of physical order.
const char* const kFingerprint =
    "SELECT md5(string_agg(t, '|' ORDER BY t)) FROM ("
    " SELECT l::text t FROM zulka_pcp.lote_entrada l UNION ALL"
    " SELECT il::text FROM zulka_ven.item_pedido_lote il UNION ALL"
    " SELECT r::text FROM zulka_ven.romaneio r UNION ALL"
    " SELECT ri::text FROM zulka_pcp.recepcao_item_rastreado ri) x";

}  // namespace

// A default-constructed HostDatabase is the demo database; the counts below are its fixed sizes:
// three companies and 99 lots.
TEST(ZulkaDb, CreatesTheDemoDatabaseWithOrafceAndItsSearchPath) {
    const HostDatabase db;
    EXPECT_EQ(value(db, "SHOW search_path"), "oracle, pg_catalog, \"$user\", public");
    EXPECT_EQ(value(db, "SELECT count(*) FROM pg_extension WHERE extname = 'orafce'"), "1");
    // SYSDATE reads the server's local clock, not GMT.
    EXPECT_EQ(value(db, "SELECT current_setting('orafce.timezone') = current_setting('TimeZone')"), "t");
    // zulka_seguranca is left out of this list. Its table senha_papel is checked on its own below.
    EXPECT_EQ(value(db,
                    "SELECT string_agg(nspname, ',' ORDER BY nspname) FROM pg_namespace "
                    "WHERE nspname LIKE 'zulka%' AND nspname <> 'zulka_seguranca'"),
              "zulka,zulka_fin,zulka_fis,zulka_mat,zulka_oracle,zulka_pcp,zulka_ven");
    EXPECT_EQ(value(db, "SELECT count(*) FROM zulka_fis.empresa"), "3");
    EXPECT_EQ(value(db, "SELECT count(*) FROM zulka_pcp.lote_entrada"), "99");
    // Only a verifier of the role password is kept (salt, iterations, stored key), and the role
    // exists on the server.
    EXPECT_EQ(value(db,
                    "SELECT length(sal) || ' ' || iteracoes || ' ' || length(chave_armazenada) "
                    "FROM zulka_seguranca.senha_papel WHERE papel = 'zulka_user'"),
              "16 4096 32");
    // The role exists without the right to log in, so a session reaches it only through SET ROLE
    // from another login.
    EXPECT_EQ(value(db, "SELECT count(*) FROM pg_roles WHERE rolname = 'zulka_user' AND NOT rolcanlogin"),
              "1");
}

// Uses a unique name, so this test's database meets no other database on the cluster.
TEST(ZulkaDb, CreateRefusesAnExistingDatabaseAndResetReplacesIt) {
    const std::string name = uniqueDatabaseName("reset");
    ASSERT_EQ(runZulkaDb({"--database", name, "create"}).exitCode, 0);
    {
        const auto conn = connectTo(testCluster().conninfo(name));
        // A marker row that only this test writes; it shows afterwards whether reset rebuilt the
        // database or kept the old one.
        execute(conn.get(), "INSERT INTO zulka_fin.regiao_venda VALUES (99, 'Marca de teste')");
    }
    const auto again = runZulkaDb({"--database", name, "create", "--demo"});
    // A second create on an existing name fails with exit code 1, even with --demo. This is unlike
    // the code 2 of bad command lines below.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.output.find("already exists"), std::string::npos) << again.output;

    // reset also closes sessions still open on the old database.
    const auto open = connectTo(testCluster().conninfo(name));
    // The session opened just above is still connected to the old database when reset runs; it
    // must succeed anyway.
    const auto reset = runZulkaDb({"--database", name, "reset", "--demo"});
    ASSERT_EQ(reset.exitCode, 0) << reset.output;
    const auto conn = connectTo(testCluster().conninfo(name));
    EXPECT_EQ(
        queryValue(conn.get(), "SELECT count(*) FROM zulka_fin.regiao_venda WHERE nome = 'Marca de teste'"),
        "0");
    // Five manifests is the demo's own content, so the demo data are back in place and the marker
    // row is gone.
    EXPECT_EQ(queryValue(conn.get(), "SELECT count(*) FROM zulka_ven.romaneio"), "5");
    // Without a password setting the role stays locked, and the program says so.
    EXPECT_NE(reset.output.find("ZULKA_USER cannot be enabled"), std::string::npos) << reset.output;
    EXPECT_EQ(queryValue(conn.get(), "SELECT count(*) FROM zulka_seguranca.senha_papel"), "0");
    const auto admin = connectTo(testCluster().conninfo("postgres"));
    // WITH (FORCE) drops the database despite the connections still open. This line is reached
    // only if the earlier ASSERTs passed.
    execute(admin.get(), "DROP DATABASE " + name + " WITH (FORCE)");
}

TEST(ZulkaDb, ReadsTheRolePasswordFromTheSettingsFile) {
    // The process id in the name keeps concurrent test runs from sharing one settings file.
    const std::string path = testing::TempDir() + "/zulka-settings-" + std::to_string(getpid()) + ".ini";
    // Removed on every path, a failed assertion included.
    const std::unique_ptr<const char, void (*)(const char*)> removeSettings(
        path.c_str(), [](const char* file) { std::remove(file); });
    {
        std::ofstream settings(path);
        // The file holds a comment line, a [database] section and an unrelated key beside
        // role_password. create must pick out role_password among them.
        settings << "# deployment\n[database]\nserver = somewhere\nrole_password = Z9Y8X7W6\n";
    }
    const std::string name = uniqueDatabaseName("settings");
    // ZULKA_SETTINGS in the program's environment names the file to read.
    const auto run = runZulkaDb({"--database", name, "create"}, {{"ZULKA_SETTINGS", path}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto conn = connectTo(testCluster().conninfo(name));
    // An empty result means the proof was accepted, so the stored verifier was built from the
    // password in the file.
    EXPECT_EQ(proveRolePassword(conn.get(), "Z9Y8X7W6"), "");

    const auto missing = runZulkaDb({"--database", uniqueDatabaseName("nofile"), "create"},
                                    {{"ZULKA_SETTINGS", path + ".absent"}});
    // A settings path that does not exist makes create fail with code 1 and a message.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("Cannot read the settings file"), std::string::npos) << missing.output;
    const auto admin = connectTo(testCluster().conninfo("postgres"));
    execute(admin.get(), "DROP DATABASE " + name + " WITH (FORCE)");
}

TEST(ZulkaDb, RejectsBadCommandLinesWithAMessage) {
    // Each case pairs a command line with a part of the message it must print. For example, 64 'd'
    // bytes is one past the 63-byte limit on database names.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--database", "x"}, "say create or reset"},
        {{"create"}, "--database is required"},
        {{"--database", std::string(64, 'd'), "create"}, "at most 63 bytes"},
        {{"--database", "x", "create", "--generate", "lots=10"}, "is missing"},
        {{"--database", "x", "create", "--generate", "lots=10,manifests=0,companies=1"},
         "between 1 and 10000"},
        {{"--database", "x", "create", "--generate", "lots=ten,manifests=1,companies=1"}, "whole number"},
        {{"--database", "x", "create", "--generate", "lots=1,manifests=1,companies=1,boxes=2"},
         "not 'boxes=2'"},
        {{"--database", "x", "create", "--demo", "--generate", "lots=1,manifests=1,companies=1"},
         "exclude each other"},
        {{"--database", "x", "create", "--seed", "3"}, "--generate only"},
        {{"--database", "x", "create", "--drop-everything"}, "unexpected argument"},
    };
    for (const auto& c : cases) {
        const auto run = runZulkaDb(c.arguments);
        // All bad command lines exit with 2. The message goes into the failure output to tell
        // which case failed.
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    const auto help = runZulkaDb({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--generate SIZES"), std::string::npos);
}

TEST(ZulkaDb, GeneratorIsDeterministicForASeedAndBuildsTheAskedSize) {
    const std::vector<std::string> sizes = {"--generate", "lots=1500,manifests=3,companies=2"};
    // Copies the shared size arguments and appends "--seed" with the given value, so the three
    // databases differ only in their seed.
    auto withSeed = [&](const char* seed) {
        auto arguments = sizes;
        arguments.insert(arguments.end(), {"--seed", seed});
        return arguments;
    };
    const HostDatabase first(withSeed("11"));
    const HostDatabase second(withSeed("11"));
    const HostDatabase other(withSeed("12"));

    // manifests=3 gives three romaneio rows, and companies=2 gives two empresa rows.
    EXPECT_EQ(value(first, "SELECT count(*) FROM zulka_ven.romaneio"), "3");
    EXPECT_EQ(value(first, "SELECT count(*) FROM zulka_fis.empresa"), "2");
    // Manifest 1 carries the boxes asked for, the others an everyday load; every box is labelled.
    const std::string perManifest =
        "SELECT string_agg(CASE WHEN r = 1 THEN n::text WHEN n BETWEEN 200 AND 599 THEN 'ok' ELSE n::text "
        "END, ','"
        " ORDER BY r) FROM (SELECT r.sequencial_romaneio r, count(l.id_lote_entrada) n "
        "FROM zulka_ven.romaneio r JOIN zulka_ven.pedido p USING (sequencial_romaneio) "
        "JOIN zulka_ven.item_pedido ip USING (sequencial_pedido) "
        "JOIN zulka_ven.item_pedido_lote il USING (sequencial_item_pedido) "
        "JOIN zulka_pcp.lote_entrada l USING (id_item_pedido_lote) GROUP BY 1) x";
    // Counts lots per manifest in romaneio order. The first manifest shows its exact count; the
    // others show 'ok' when their count lies between 200 and 599. "1500,ok,ok" therefore means
    // manifest 1 holds exactly the 1500 lots asked for. The inner joins drop a manifest without
    // lots, which would shorten the list.
    EXPECT_EQ(value(first, perManifest), "1500,ok,ok");
    EXPECT_EQ(value(first,
                    "SELECT count(*) = (SELECT count(*) FROM zulka_ven.item_pedido_lote) FROM "
                    "zulka_pcp.lote_entrada"),
              "t");
    // Both companies own manifests.
    EXPECT_EQ(value(first, "SELECT count(DISTINCT codigo_empresa) FROM zulka_ven.romaneio"), "2");
    // Both kinds of box and the unknown slaughter date all occur.
    EXPECT_EQ(
        value(
            first,
            "SELECT count(DISTINCT (id_rastreio_origem IS NULL)::text || (data_abate = '1899-12-30')::text) "
            "FROM zulka_pcp.lote_entrada"),
        "3");
    // The same seed reproduces identical rows, and another seed changes them; kFingerprint ignores
    // physical row order.
    EXPECT_EQ(value(first, kFingerprint), value(second, kFingerprint));
    EXPECT_NE(value(first, kFingerprint), value(other, kFingerprint));
}
