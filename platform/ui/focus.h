#pragma once

class QWidget;

namespace zulka::ui {

// Takes the focus away from the control of |window| that has it (the window is left with no
// active control), so that the control's exit handling runs now: a value being typed is committed
// and a range check runs before whatever the caller does next. Returns false when the control
// took the focus back (its exit handling refused the value).
bool takeFocusAway(QWidget* window);

}  // namespace zulka::ui
