#include "platform/ui/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/exception_hook.h"

namespace zulka::ui {

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {
    setObjectName(QStringLiteral("KeyPreview"));
    if (auto* application = QCoreApplication::instance()) application->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    if (auto* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !window_) return false;
    // A key ignored by a control travels on to its parents; the window previews it only once,
    // when it reaches the focused control.
    auto* focused = qobject_cast<QWidget*>(watched);
    if (!focused || focused != QApplication::focusWidget() || focused->window() != window_) return false;
    bool swallowed = false;
    guard(window_, [&] { swallowed = handler_(static_cast<QKeyEvent*>(event), focused); });
    return swallowed;
}

}  // namespace zulka::ui
