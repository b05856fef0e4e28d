#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace zulka::test {

// Waits from a timer for the next modal window, hands it to |act| (which must close it), and
// records a failure and closes whatever is modal when none appears within |timeoutMs|, so a test
// that opens a modal window fails instead of hanging.
inline void actOnNextModal(std::function<void(QWidget*)> act, int timeoutMs = 3000) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act = std::move(act), timeoutMs] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window appeared";
        }
    });
    timer->start(10);
}

}  // namespace zulka::test
