#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include <functional>

namespace zulka::ui {

// Adds an item to a window's context menu whose shortcut works from any control of the window
// (Esc closes, Ctrl+P prints, ...), with its handler run under the guard.
QAction* addMenuItem(QMenu* menu, QWidget* window, const QString& objectName, const QString& caption,
                     const QKeySequence& shortcut, std::function<void()> handler);

// Makes |menu| the context menu of |window| (right click anywhere without a menu of its own).
void setContextMenu(QWidget* window, QMenu* menu);

}  // namespace zulka::ui
