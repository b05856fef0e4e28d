/*
 * Clears the focus of the window's focused control and reports whether that control stayed
 * unfocused.
 */
#include "platform/ui/focus.h"

#include <QWidget>

namespace zulka::ui {

bool takeFocusAway(QWidget* window) {
    QWidget* focused = window ? window->window()->focusWidget() : nullptr;
    if (!focused) return true;
    focused->clearFocus();
    return !focused->hasFocus();
}

}  // namespace zulka::ui
