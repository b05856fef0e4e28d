/*
 * Builds context-menu actions whose shortcuts are registered on the window and whose handlers run
 * under the guard, and pops a menu up where the user right-clicks the window.
 */
#include "platform/ui/menu_shortcut.h"

#include "platform/ui/guarded.h"

namespace zulka::ui {

QAction* addMenuItem(QMenu* menu, QWidget* window, const QString& objectName, const QString& caption,
                     const QKeySequence& shortcut, std::function<void()> handler) {
    auto* action = new QAction(caption, menu);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    // WindowShortcut fires the key while any control of the window has focus.
    action->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(action);
    // The menu is hidden most of the time; the window carries the shortcut.
    window->addAction(action);
    connectGuarded(action, &QAction::triggered, window, std::move(handler));
    return action;
}

void setContextMenu(QWidget* window, QMenu* menu) {
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(window, &QWidget::customContextMenuRequested, menu,
                     [window, menu](const QPoint& at) { menu->popup(window->mapToGlobal(at)); });
}

}  // namespace zulka::ui
