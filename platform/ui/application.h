#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QApplication;

namespace zulka::ui {

// The library's application object. Inside a host that runs a QApplication the library uses that
// one; otherwise it creates its own (on the offscreen platform when the process has no display, so
// that a batch run never dies for want of one). Its hidden main window owns every long-lived
// window of the library, so that closing the host's windows never frees ours behind our back.
class Application {
public:
    static Application& instance();

    // The process's QApplication, created on first use when the host has none. Null only when the
    // process runs a non-widget Qt application of its own, where no window can exist.
    QApplication* qApplication();

    // True when the QApplication is the library's own (it then also guards every event).
    bool ownsQApplication() const { return static_cast<bool>(own_); }

    // The hidden main window: created on the first call, the same object afterwards.
    QWidget* mainWindow();

    // Frees the main window (and with it the windows it owns), then the library's own
    // QApplication if it made one. The host's QApplication is never touched.
    void shutdown();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    Application() = default;
    ~Application();

    std::unique_ptr<QApplication> own_;
    QPointer<QWidget> mainWindow_;
};

}  // namespace zulka::ui
