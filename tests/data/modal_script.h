#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace zulka::test {

// Runs |action|, which opens modal windows, and hands each one to |script| once it is on screen;
// whatever the script leaves open is closed after it, as a user would. A watchdog closes every
// modal window after |seconds| and reports it, so a test never hangs on a window that does not
// close. Returns the object names of the windows seen, in order.
struct ModalRun {
    std::vector<QString> seen;
    bool timedOut = false;
};

inline ModalRun runWithModals(const std::function<void()>& action,
                              const std::function<void(QWidget*)>& script, int seconds = 20) {
    ModalRun run;
    bool busy = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (busy || !modal || !modal->isVisible()) return;
        busy = true;
        run.seen.push_back(modal->objectName());
        // Window shortcuts (Esc, Enter) work in the active window only.
        modal->activateWindow();
        if (!QTest::qWaitForWindowActive(modal, 2000))
            ADD_FAILURE() << modal->objectName().toStdString() << " never became the active window";
        script(modal);
        if (modal->isVisible()) modal->close();
        busy = false;
    });
    poll.start(20);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        run.timedOut = true;
        poll.stop();
        for (int i = 0; i < 10; ++i)
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    watchdog.start(seconds * 1000);
    action();
    return run;
}

}  // namespace zulka::test
