#include "platform/ui/application.h"

#include <QApplication>

#include <clocale>
#include <string>

#include "platform/ui/exception_hook.h"

namespace zulka::ui {

namespace {

// The library's own QApplication: the one place that sees every event of the process, so no
// exception thrown by any handler can reach Qt's event loop.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override {
        bool result = false;
        guard(receiver, [&] { result = QApplication::notify(receiver, event); });
        return result;
    }
};

// What the environment asks our own application to show its windows on, "" when nothing.
std::string requestedDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal")) return {};
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(name)) return std::string(name) + "=" + qgetenv(name).toStdString();
    return {};
}

// The platforms to try, in order: the one the environment asks for, then offscreen. Qt tries
// each in turn, so a display that is set but cannot be reached, or a platform that does not
// exist, falls back instead of aborting the host inside dlopen.
QByteArray platformCandidates() {
    QByteArray wanted = qgetenv("QT_QPA_PLATFORM");
    if (wanted.isEmpty() && !qEnvironmentVariableIsEmpty("DISPLAY")) wanted = "xcb";
    if (wanted.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) wanted = "wayland";
    return wanted.isEmpty() ? QByteArray("offscreen") : wanted + ";offscreen";
}

// Qt's application object sets the process's C locale from the environment (LANG, LC_*), which
// would change how the host's printf and strtod read and write numbers. The locale is the host's:
// it is put back as it was.
class KeptCLocale {
public:
    KeptCLocale() : saved_(std::setlocale(LC_ALL, nullptr)) {}
    ~KeptCLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    KeptCLocale(const KeptCLocale&) = delete;
    KeptCLocale& operator=(const KeptCLocale&) = delete;

private:
    std::string saved_;
};

}  // namespace

Application& Application::instance() {
    static Application application;
    return application;
}

// At process exit without shutdown() nothing is torn down: Qt's own statics may already be gone,
// and the process is ending anyway. The pointer stays reachable so leak checkers stay quiet.
Application::~Application() {
    [[maybe_unused]] static QApplication* kept = nullptr;
    kept = own_.release();
}

QApplication* Application::qApplication() {
    if (auto* existing = QCoreApplication::instance()) return qobject_cast<QApplication*>(existing);
    // QApplication keeps references to argc and argv for its whole life.
    static int argc = 3;
    static char name[] = "zulka_relatorios";
    static char platformOption[] = "-platform";
    static QByteArray platforms;
    static char* argv[] = {name, platformOption, nullptr, nullptr};
    platforms = platformCandidates();
    argv[2] = platforms.data();
    requestedDisplay_ = requestedDisplay();
    const KeptCLocale hostLocale;
    own_ = std::make_unique<GuardedApplication>(argc, argv);
    return own_.get();
}

QWidget* Application::mainWindow() {
    if (!mainWindow_ && qApplication()) {
        mainWindow_ = new QWidget(nullptr, Qt::Window);  // deleted in shutdown()
        mainWindow_->setObjectName(QStringLiteral("Application"));
        mainWindow_->setAttribute(Qt::WA_DontShowOnScreen);
    }
    return mainWindow_;
}

std::string Application::whyNoWindows() {
    QCoreApplication* const core = QCoreApplication::instance();
    if (!core) return "the process has no application object";
    if (!qobject_cast<QApplication*>(core))
        return std::string("the host runs a Qt application without widgets (") + core->metaObject()->className() +
               "), where no window can exist";
    if (!own_) return {};
    const QString platform = QGuiApplication::platformName();
    if (platform != "offscreen" && platform != "minimal") return {};
    if (requestedDisplay_.empty()) return "this process has no display";
    return "the display could not be opened (" + requestedDisplay_ + ")";
}

void Application::shutdown() {
    // A widget freed after the host's QApplication is gone tears down what Qt already freed.
    if (QCoreApplication::instance()) delete mainWindow_.data();
    own_.reset();
}

}  // namespace zulka::ui
