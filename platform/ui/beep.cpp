/*
 * Plays the system beep, then calls the listener installed by the most recent live
 * ScopedBeepListener, which puts back the previous listener when it is destroyed.
 */
#include "platform/ui/beep.h"

#include <QApplication>

namespace zulka::ui {

namespace {
std::function<void()>& beepListener() {
    static std::function<void()> listener;
    return listener;
}
}  // namespace

void beep() {
    QApplication::beep();
    if (beepListener()) beepListener()();
}

ScopedBeepListener::ScopedBeepListener(std::function<void()> listener) : previous_(std::move(beepListener())) {
    beepListener() = std::move(listener);
}

ScopedBeepListener::~ScopedBeepListener() { beepListener() = std::move(previous_); }

}  // namespace zulka::ui
