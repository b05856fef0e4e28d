// The role ZULKA_USER: taken only by a session that proves its password, for that session only,
// and enough for every read of the library.
#include <gtest/gtest.h>

#include <memory>

#include "tests/database/host_database_fixture.h"
#include "tests/support/test_cluster.h"

using namespace zulka::test;

namespace {

class ZulkaUserRole : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<HostDatabase>();
        login = "zulka_login_" + std::to_string(getpid());
        const auto admin = db->connect();
        execute(admin.get(), "CREATE ROLE " + login + " LOGIN");
    }
    static void TearDownTestSuite() {
        db.reset();
        const auto admin = connectTo(testCluster().conninfo("postgres"));
        execute(admin.get(), "DROP ROLE IF EXISTS " + login);
    }
    // A session of an ordinary login, as a deployment's user would open it.
    static PgConnection connectAsLogin() { return connectTo(db->conninfo() + " user=" + login); }

    static std::unique_ptr<HostDatabase> db;
    static std::string login;
};
std::unique_ptr<HostDatabase> ZulkaUserRole::db;
std::string ZulkaUserRole::login;

}  // namespace

TEST_F(ZulkaUserRole, WrongPasswordIsRefusedWithoutEchoingIt) {
    const auto conn = connectAsLogin();
    const std::string wrong = "WRONGPASSWORD123";
    const std::string error = proveRolePassword(conn.get(), wrong);
    EXPECT_EQ(error.substr(0, 5), "28P01");
    EXPECT_EQ(error.find(wrong), std::string::npos) << error;
    EXPECT_EQ(proveRolePassword(conn.get(), "").substr(0, 5), "28P01");
    // A proof without a challenge, or one that is not a proof at all.
    EXPECT_EQ(sendRoleProof(conn.get(), std::string(64, '0')).substr(0, 5), "28P01");
    EXPECT_EQ(sendRoleProof(conn.get(), HostDatabase::kRolePassword).substr(0, 5), "28P01");
    EXPECT_EQ(sqlStateOf(conn.get(), "SET ROLE zulka_user"), "42501");
    // Without the role a login reads nothing of the host's data.
    EXPECT_EQ(sqlStateOf(conn.get(), "SELECT * FROM zulka_fis.empresa"), "42501");
    EXPECT_EQ(sqlStateOf(conn.get(), "SELECT zulka.permissao_empresa(1)"), "42501");
}

TEST_F(ZulkaUserRole, RightPasswordEnablesTheRoleAndItsReadsAndWrites) {
    const auto conn = connectAsLogin();
    execute(conn.get(), "BEGIN");
    ASSERT_EQ(proveRolePassword(conn.get(), HostDatabase::kRolePassword), "");
    execute(conn.get(), "SET ROLE zulka_user; COMMIT");
    EXPECT_EQ(queryValue(conn.get(), "SELECT current_user"), "zulka_user");
    execute(conn.get(), "SELECT zulka.set_nls_parameters(); SELECT zulka.pkg_zulka__set_empresa(1)");
    EXPECT_EQ(queryValue(conn.get(),
                         "SELECT count(*) FROM zulka_ven.romaneio r, zulka_fin.regiao_venda re "
                         "WHERE r.sequencial_regiao_venda = re.sequencial_regiao_venda "
                         "AND r.data_saida = '05/03/2024' AND r.codigo_empresa = 1"),
              "2");
    execute(conn.get(),
            "INSERT INTO zulka.zulka_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1);"
            "DELETE FROM zulka.zulka_session WHERE name LIKE '*BDE*%'");
    execute(conn.get(),
            "SELECT zulka_fis.pkg_inconsistencia_contabil__grava_inconsistencia();"
            "DELETE FROM zulka_fis.inconsistencia_contabilizacao");
    EXPECT_EQ(queryValue(conn.get(), "SELECT zulka.pkg_erro__mensagem_erro('x')"),
              "Ocorreu um erro não previsto.\nx");
    // The hashes stay out of reach, and the data are read-only.
    EXPECT_EQ(sqlStateOf(conn.get(), "SELECT * FROM zulka_seguranca.senha_papel"), "42501");
    EXPECT_EQ(sqlStateOf(conn.get(), "UPDATE zulka_fis.empresa SET sif = 1"), "42501");
}

// The grant a proof earns lives inside the proving transaction only: no other session of the
// same login can take the role, neither while that transaction is open nor after it committed,
// and a proof seen in a log answers nothing.
TEST_F(ZulkaUserRole, TheRoleStaysWithTheSessionThatProvedThePassword) {
    const auto proving = connectAsLogin();
    const auto other = connectAsLogin();
    execute(proving.get(), "BEGIN");
    std::string proof;
    ASSERT_EQ(proveRolePassword(proving.get(), HostDatabase::kRolePassword, &proof), "");
    execute(proving.get(), "SET ROLE zulka_user");
    EXPECT_EQ(sqlStateOf(other.get(), "SET ROLE zulka_user"), "42501");
    execute(proving.get(), "COMMIT");

    EXPECT_EQ(queryValue(proving.get(), "SELECT current_user"), "zulka_user");
    EXPECT_EQ(queryValue(proving.get(), "SELECT count(*) > 0 FROM zulka_fis.empresa"), "t");
    EXPECT_EQ(sqlStateOf(other.get(), "SET ROLE zulka_user"), "42501");
    EXPECT_EQ(queryValue(other.get(), "SELECT pg_has_role(session_user, 'zulka_user', 'MEMBER')"), "f");

    // Replayed, the proof is refused: in the other session, and in its own once used.
    EXPECT_EQ(sendRoleProof(other.get(), proof).substr(0, 5), "28P01");
    const std::string fresh = proveRolePassword(other.get(), "not the password");
    EXPECT_EQ(fresh.substr(0, 5), "28P01");
    EXPECT_EQ(sendRoleProof(proving.get(), proof).substr(0, 5), "28P01");
}
