#include "host/user_present.h"

#include <QGuiApplication>

#include "platform/ui/application.h"

bool userCanAnswerWindows() {
    if (!QGuiApplication::instance()) return false;
    if (!zulka::ui::Application::instance().ownsQApplication()) return true;
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}
