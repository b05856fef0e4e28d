#pragma once

#include <QStyle>

class QFrame;
class QString;
class QToolButton;
class QWidget;

namespace zulka::ui {

// The tool-bar button of the library's windows: flat, its glyph above a bold navy caption, the
// hint as tool tip. It takes no focus, so clicking it leaves the focus where the user typed.
QToolButton* makeToolbarButton(QWidget* parent, const QString& objectName, const QString& caption,
                               const QString& hint, QStyle::StandardPixmap glyph);

// The thin vertical divider between groups of tool-bar buttons.
QFrame* makeToolbarDivider(QWidget* parent, const QString& objectName);

// The white panel the windows' tool bars sit on.
QFrame* makeWhitePanel(QWidget* parent, const QString& objectName);

// Lays |window| out as the tool bar's panel on top and a new client area (named "ClientArea")
// filling the rest, and returns the client area.
QWidget* stackClientAreaUnder(QWidget* window, QWidget* toolBarPanel);

// Moves |window| to the centre of the primary screen (where a window first opens).
void centreOnScreen(QWidget* window);

}  // namespace zulka::ui
