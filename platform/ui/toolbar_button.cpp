/*
 * Factory helpers for the pieces of the windows' tool bars and for their placement. Each widget is
 * created with the given parent, which then owns and deletes it, and gets an object name by which
 * it can be found. stackClientAreaUnder installs the layout that stacks the tool-bar panel over a
 * new client area. centreOnScreen positions a window from its current size.
 */
#include "platform/ui/toolbar_button.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace zulka::ui {

QToolButton* makeToolbarButton(QWidget* parent, const QString& objectName, const QString& caption,
                               const QString& hint, QStyle::StandardPixmap glyph) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(hint);
    // The parent is dereferenced here, so it must not be null; the glyph comes from the parent's
    // style.
    button->setIcon(parent->style()->standardIcon(glyph));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // Callers may replace this minimum with a fixed size of their own.
    button->setMinimumSize(70, 26);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(palette);
    return button;
}

QFrame* makeToolbarDivider(QWidget* parent, const QString& objectName) {
    auto* divider = new QFrame(parent);
    divider->setObjectName(objectName);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedWidth(8);
    return divider;
}

QFrame* makeWhitePanel(QWidget* parent, const QString& objectName) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(objectName);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

void centreOnScreen(QWidget* window) {
    // Without a primary screen the window stays where it is. Subtracting the window's own centre
    // puts its middle on the screen's middle. For example, a 1920×1040 available area has centre
    // (959,519); a 481×199 window has rect centre (240,99), so it moves to (719,420).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

QWidget* stackClientAreaUnder(QWidget* window, QWidget* toolBarPanel) {
    auto* clientArea = new QWidget(window);
    clientArea->setObjectName(QStringLiteral("ClientArea"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBarPanel);
    // Stretch 1 gives all extra height to the client area, so the tool bar keeps its own height.
    layout->addWidget(clientArea, 1);
    return clientArea;
}

}  // namespace zulka::ui
