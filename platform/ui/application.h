#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

class QApplication;

namespace zulka::ui {

// The library's application object. Inside a host that runs a QApplication the library uses that
// one; otherwise it creates its own: on the display the environment names, and on the offscreen
// platform when there is none or it cannot be opened, so that loading never aborts the host. The
// host's C locale is left as it was. Its hidden main window owns every long-lived window of the
// library, so that closing the host's windows never frees ours behind our back.
class Application {
public:
    static Application& instance();

    // The process's QApplication, created on first use when the host has none. Null only when the
    // process runs a non-widget Qt application of its own, where no window can exist.
    QApplication* qApplication();

    // True when the QApplication is the library's own (it then also guards every event).
    bool ownsQApplication() const { return static_cast<bool>(own_); }

    // Why no window of ours can be seen and answered, or "" when one can: the host runs Qt
    // without widgets, or our own application runs offscreen (no display, or one that could not
    // be opened).
    std::string whyNoWindows();

    // The hidden main window: created on the first call, the same object afterwards.
    QWidget* mainWindow();

    // Frees the main window (and with it the windows it owns), then the library's own
    // QApplication if it made one. The host's QApplication is never touched. When the host's
    // QApplication is already gone (the process is ending without unloading us), widgets can no
    // longer be freed safely and are left to the end of the process.
    void shutdown();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    Application() = default;
    ~Application();

    std::unique_ptr<QApplication> own_;
    std::string requestedDisplay_;  // what the environment asked for when we made our own
    QPointer<QWidget> mainWindow_;
};

}  // namespace zulka::ui
