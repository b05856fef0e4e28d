/*
 * Sets the wait override cursor only when the application is a QGuiApplication; otherwise
 * construction and destruction do nothing.
 */
#include "platform/ui/hourglass_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace zulka::ui {

HourglassCursor::HourglassCursor() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (active_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourglassCursor::~HourglassCursor() {
    if (active_) QGuiApplication::restoreOverrideCursor();
}

}  // namespace zulka::ui
