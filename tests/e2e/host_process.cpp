/*
 * Runs a host program as a child process and collects what it did: the environment is this
 * process's own with edits applied, the child is waited for and killed if it overruns, and then
 * its exit status and both output streams are read.
 */
#include "tests/e2e/host_process.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace zulka::test {

std::string HostRun::transcript() const {
    return QStringLiteral("exit %1%2\n--- stdout\n%3--- stderr\n%4")
        .arg(exitCode)
        .arg(crashed ? " (killed by a signal)" : "")
        .arg(out, err)
        .toStdString();
}

HostRun runHost(const QString& program, const QStringList& arguments,
                const std::map<QString, QString>& environment, int seconds) {
    QProcessEnvironment changed = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment) {
        // An empty value removes the variable instead of setting it empty, so a case can hide
        // DISPLAY from the host.
        if (value.isEmpty()) changed.remove(name);
        else changed.insert(name, value);
    }
    QProcess process;
    process.setProcessEnvironment(changed);
    process.start(program, arguments);
    HostRun run;
    run.finished = process.waitForFinished(seconds * 1000);
    if (!run.finished) {
        process.kill();
        // Waiting after the kill lets the status and output below be read.
        process.waitForFinished();
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

}  // namespace zulka::test
