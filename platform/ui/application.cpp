#include "platform/ui/application.h"

#include <QApplication>

#include <cstdlib>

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

bool hasDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return std::getenv("QT_QPA_PLATFORM") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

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
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, platformOption, offscreen, nullptr};
    if (hasDisplay()) argc = 1;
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

void Application::shutdown() {
    delete mainWindow_.data();
    own_.reset();
}

}  // namespace zulka::ui
