// Before any DBSync the library connects by itself from the deployment settings, and then
// enables its role, sets the session's date conventions and its company.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/host_process.h"
#include "tests/e2e/modal_watcher.h"
#include "tests/support/test_cluster.h"

using namespace zulka::test;

namespace {

QByteArray serverLogFrom(qint64 offset) {
    QFile log(QString::fromStdString(testCluster().host) + "/server.log");
    if (!log.open(QIODevice::ReadOnly)) return {};
    log.seek(offset);
    return log.readAll();
}

qint64 serverLogSize() {
    return QFile(QString::fromStdString(testCluster().host) + "/server.log").size();
}

void useDeployment(const HostDatabase& database, const char* rolePassword, const std::string& user = {}) {
    const auto& cluster = testCluster();
    const std::string server = "host=" + cluster.host + " port=" + std::to_string(cluster.port) +
                               " dbname=" + database.name();
    setenv("ZULKA_DB_SERVER", server.c_str(), 1);
    setenv("ZULKA_DB_USER", user.empty() ? cluster.user.c_str() : user.c_str(), 1);
    setenv("ZULKA_DB_PASSWORD", "", 1);
    setenv("ZULKA_ROLE_PASSWORD", rolePassword, 1);
}

// An ordinary login of the deployment (not a superuser, so the role is really granted to it and
// taken away again), dropped when the object goes.
class DeploymentLogin {
public:
    DeploymentLogin() : name_("zulka_login_" + std::to_string(getpid())) {
        const auto admin = connectTo(testCluster().conninfo("postgres"));
        execute(admin.get(), "DROP ROLE IF EXISTS " + name_ + "; CREATE ROLE " + name_ + " LOGIN");
    }
    ~DeploymentLogin() {
        const auto admin = connectTo(testCluster().conninfo("postgres"));
        PQclear(PQexec(admin.get(), ("DROP ROLE IF EXISTS " + name_).c_str()));
    }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// Statements and their parameters logged in full, at every setting a DBA may choose.
void logEverything(const HostDatabase& database) {
    const auto admin = database.connect();
    for (const char* setting : {"log_statement = 'all'", "log_min_duration_statement = 0",
                                "log_parameter_max_length = -1", "log_parameter_max_length_on_error = -1",
                                "log_min_error_statement = 'debug5'", "log_error_verbosity = 'verbose'"})
        execute(admin.get(), "ALTER DATABASE " + database.name() + " SET " + setting);
}

}  // namespace

TEST(OwnConnect, RunsTheRoleDateAndCompanyStatementsInOrder) {
    const HostDatabase database;
    {
        const auto admin = database.connect();
        execute(admin.get(), "ALTER DATABASE " + database.name() + " SET log_statement = 'all'");
    }
    useDeployment(database, HostDatabase::kRolePassword);
    const qint64 logStart = serverLogSize();

    LoadedLibrary library;
    ModalWatcher watcher;
    library.Ex_F_RRelatorioEmbarqueRastreabilidade_v2(nullptr, true);
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].objectName, "F_RRelatorioEmbarqueRastreabilidade_v2");

    const QString log = QString::fromUtf8(serverLogFrom(logStart)).toLower();
    const qsizetype role = log.indexOf("zulka.enable_role(");
    const qsizetype setRole = log.indexOf("set role zulka_user");
    const qsizetype nls = log.indexOf("set_nls_parameters()");
    const qsizetype company = log.indexOf("pkg_zulka__set_empresa(");
    const qsizetype clock = log.indexOf("oracle.sysdate()");
    EXPECT_GE(role, 0) << log.toStdString();
    EXPECT_GT(setRole, role);
    EXPECT_GT(nls, setRole);
    EXPECT_GT(company, nls);
    EXPECT_GT(clock, company);
    // No DEFAULT COMPANY in the session: company 1.
    EXPECT_TRUE(log.mid(company, 200).contains("$1 = '1'")) << log.mid(company, 200).toStdString();
}

TEST(OwnConnect, AWrongRolePasswordIsReportedWithoutShowingIt) {
    const HostDatabase database;
    const char* const wrong = "WRONGPASSWORD0000000000000000";
    useDeployment(database, wrong);
    LoadedLibrary library;
    ModalWatcher watcher;
    library.Ex_F_RRelatorioEmbarqueRastreabilidade_v2(nullptr, true);
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_NE(watcher.seen[0].objectName, "F_RRelatorioEmbarqueRastreabilidade_v2");
    EXPECT_FALSE(watcher.seen[0].text.isEmpty());
    EXPECT_FALSE(watcher.seen[0].text.contains(wrong)) << watcher.seen[0].text.toStdString();
}

// A host process of its own (Qt Widgets) connects by itself with the right and with a wrong role
// password, on a server that logs every statement with its parameters: the password is in no
// server log line, no message and nothing the host printed.
TEST(OwnConnect, TheRolePasswordReachesNoLogNoMessageAndNoOutput) {
    const HostDatabase database;
    logEverything(database);
    const DeploymentLogin login;
    const auto& cluster = testCluster();
    const QString server = QString::fromStdString("host=" + cluster.host + " port=" + std::to_string(cluster.port) +
                                                  " dbname=" + database.name());
    struct Case {
        const char* password;
        int windows;
    } cases[] = {{HostDatabase::kRolePassword, 1}, {"WRONG4PASSWORD7QX2ZT9KD3MB8VN", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        const qint64 logStart = serverLogSize();
        const HostRun run = runHost(ZULKA_WIDGETS_HOST, {ZULKA_LIBRARY_PATH, "own-connect"},
                                    {{"ZULKA_SETTINGS", ""},
                                     {"ZULKA_DB_SERVER", server},
                                     {"ZULKA_DB_USER", QString::fromStdString(login.name())},
                                     {"ZULKA_DB_PASSWORD", ""},
                                     {"ZULKA_ROLE_PASSWORD", c.password}});
        ASSERT_TRUE(run.finished && !run.crashed && run.exitCode == 0) << run.transcript();
        EXPECT_TRUE(run.out.contains(QString("report windows shown: %1").arg(c.windows))) << run.transcript();
        if (c.windows == 0) {
            EXPECT_TRUE(run.out.contains("modal: ")) << run.transcript();
        }

        const QString log = QString::fromUtf8(serverLogFrom(logStart));
        // The exchange is in the log, with its parameters: the logging is on.
        EXPECT_TRUE(log.contains("zulka.role_challenge($1)")) << log.toStdString();
        EXPECT_TRUE(log.contains("parameters: $1 = 'ZULKA_USER', $2 = '")) << log.toStdString();
        EXPECT_FALSE(log.contains(c.password, Qt::CaseInsensitive)) << log.toStdString();
        EXPECT_FALSE(run.out.contains(c.password, Qt::CaseInsensitive)) << run.transcript();
        EXPECT_FALSE(run.err.contains(c.password, Qt::CaseInsensitive)) << run.transcript();
    }
}

// The library's session takes the role with the password; another session of the same login,
// which never gave it, cannot take it, before or after, while the library's session is open.
TEST(OwnConnect, AnotherSessionOfTheSameLoginCannotTakeTheRole) {
    const HostDatabase database;
    const DeploymentLogin login;
    const auto other = connectTo(database.conninfo() + " user=" + login.name());
    EXPECT_EQ(sqlStateOf(other.get(), "SET ROLE zulka_user"), "42501");

    useDeployment(database, HostDatabase::kRolePassword, login.name());
    LoadedLibrary library;
    {
        ModalWatcher watcher;
        library.Ex_F_RRelatorioEmbarqueRastreabilidade_v2(nullptr, true);
        ASSERT_EQ(watcher.seen.size(), 1u);
        // The report window opened: the library's session reads the host's data under the role.
        EXPECT_EQ(watcher.seen[0].objectName, "F_RRelatorioEmbarqueRastreabilidade_v2") << watcher.seen[0].text.toStdString();
    }
    EXPECT_EQ(queryValue(other.get(),
                         "SELECT count(*) FROM pg_stat_activity WHERE usename = session_user AND pid <> pg_backend_pid()"),
              "1");
    EXPECT_EQ(sqlStateOf(other.get(), "SET ROLE zulka_user"), "42501");
    EXPECT_EQ(queryValue(other.get(), "SELECT pg_has_role(session_user, 'zulka_user', 'MEMBER')"), "f");
    library.LibExit();
}
