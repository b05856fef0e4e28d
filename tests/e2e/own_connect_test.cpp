// Before any DBSync the library connects by itself from the deployment settings, and then
// enables its role, sets the session's date conventions and its company.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/e2e/e2e_fixture.h"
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

void useDeployment(const HostDatabase& database, const char* rolePassword) {
    const auto& cluster = testCluster();
    const std::string server = "host=" + cluster.host + " port=" + std::to_string(cluster.port) +
                               " dbname=" + database.name();
    setenv("ZULKA_DB_SERVER", server.c_str(), 1);
    setenv("ZULKA_DB_USER", cluster.user.c_str(), 1);
    setenv("ZULKA_DB_PASSWORD", "", 1);
    setenv("ZULKA_ROLE_PASSWORD", rolePassword, 1);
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
