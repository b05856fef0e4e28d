#pragma once

class QKeyEvent;
class QWidget;

namespace zulka::ui {

// Enter as a move to the next field, for a window's key preview. In a data grid Enter selects the
// next column instead (the first after the last) and still reaches the grid; in a multi-line text
// it does its normal work. Returns true when the key was spent.
bool enterAsTab(QKeyEvent* key, QWidget* focused);

}  // namespace zulka::ui
