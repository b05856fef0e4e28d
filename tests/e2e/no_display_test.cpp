// The library in a process that has no display and no Qt application of its own.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

TEST(NoDisplayHost, EveryExportReturnsAndFailuresGoToStandardError) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ZULKA_SETTINGS",
                             "ZULKA_DB_SERVER", "ZULKA_DB_USER", "ZULKA_DB_PASSWORD", "ZULKA_ROLE_PASSWORD"})
        environment.remove(name);
    // An own connection would go nowhere.
    environment.insert("ZULKA_DB_SERVER", "host=/nonexistent-socket-folder");
    environment.insert("HOME", "/nonexistent-home");

    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(ZULKA_CONSOLE_HOST, {ZULKA_LIBRARY_PATH});
    ASSERT_TRUE(host.waitForFinished(30000)) << "the console host hung";
    const QString out = QString::fromUtf8(host.readAllStandardOutput());
    const QString err = QString::fromUtf8(host.readAllStandardError());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(host.exitCode(), 0) << err.toStdString();
    EXPECT_EQ(out, "host still running\n");
    EXPECT_TRUE(err.contains("DBSync")) << err.toStdString();
    EXPECT_TRUE(err.contains("Ex_F_RRelatorioEmbarqueRastreabilidade_v2")) << err.toStdString();
}
