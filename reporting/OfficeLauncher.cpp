#include "reporting/OfficeLauncher.h"

#include "platform/ui/hourglass_cursor.h"

#include <QDesktopServices>
#include <QDir>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

Q_LOGGING_CATEGORY(lcExport, "zulka.export")

namespace {

// How long a launcher may take to say that it failed. Desktop launchers hand the file over and
// end at once; one that runs the application itself is still running after this, which means
// the application started.
constexpr int kLauncherVerdictMs = 3000;

struct Launcher {
    QString program;
    QStringList arguments;
};

// The desktop's own choice first, then an office suite by its usual command names.
QList<Launcher> launchers(const QString& file) {
    const QString path = QDir::toNativeSeparators(file);
    return {
        {QStringLiteral("xdg-open"), {path}},
        {QStringLiteral("libreoffice"), {QStringLiteral("--calc"), path}},
        {QStringLiteral("soffice"), {QStringLiteral("--calc"), path}},
    };
}

bool launch(const Launcher& launcher) {
    if (QStandardPaths::findExecutable(launcher.program).isEmpty()) {
        qCInfo(lcExport) << "not installed:" << launcher.program;
        return false;
    }
    auto* process = new QProcess;
    process->setProgram(launcher.program);
    process->setArguments(launcher.arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        qCInfo(lcExport) << "could not start" << launcher.program << ":" << process->errorString();
        delete process;
        return false;
    }
    if (!process->waitForFinished(kLauncherVerdictMs)) {
        qCInfo(lcExport) << "started" << launcher.program << launcher.arguments << "(still running)";
        // Never killed: the object goes once the program ends by itself.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    qCInfo(lcExport) << launcher.program << launcher.arguments << (opened ? "opened the file" : "failed")
                     << "exit code" << process->exitCode();
    delete process;
    return opened;
}

}  // namespace

bool OpenInOfficeApplication(const QString& file) {
    zulka::ui::HourglassCursor hourglass;
#if defined(Q_OS_WIN)
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(file))) return true;
    qCInfo(lcExport) << "no default application opened" << file;
#endif
    for (const Launcher& launcher : launchers(file))
        if (launch(launcher)) return true;
    qCWarning(lcExport) << "no application could open" << file;
    return false;
}
