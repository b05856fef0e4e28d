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

// Loaded, unloaded and loaded again in one process, as a host that reloads its modules does:
// the second load starts from scratch and works like the first.
TEST(ReloadedLibrary, WorksAfterBeingUnloadedAndLoadedAgain) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZULKA_DB_SERVER", "host=/nonexistent-socket-folder");
    environment.remove("DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(ZULKA_CONSOLE_HOST, {ZULKA_LIBRARY_PATH, ZULKA_LIBRARY_PATH});
    ASSERT_TRUE(host.waitForFinished(30000)) << "the console host hung";
    const QString err = QString::fromUtf8(host.readAllStandardError());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(host.exitCode(), 0) << err.toStdString();
    EXPECT_EQ(QString::fromUtf8(host.readAllStandardOutput()), "host still running\n");
    EXPECT_EQ(err.count("DBSync"), 2) << err.toStdString();
}
