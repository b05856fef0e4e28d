/*
 * Turns Enter into a Tab key press sent to the focused control. In a grid it instead moves the
 * current cell to the next visible column and lets the key go on. In multi-line text editors it
 * leaves Enter alone.
 */
#include "platform/ui/enter_as_tab.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace zulka::ui {

namespace {

bool isEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

// The grid a control belongs to (the grid itself, or its cell editor).
QTableView* gridOf(QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (auto* grid = qobject_cast<QTableView*>(widget)) return grid;
    return nullptr;
}

void selectNextColumn(QTableView* grid) {
    const QAbstractItemModel* model = grid->model();
    if (!model || model->rowCount() == 0 || model->columnCount() == 0) return;
    const QHeaderView* header = grid->horizontalHeader();
    const QModelIndex current = grid->currentIndex();
    // With no current cell, the move happens on row 0.
    const int row = current.isValid() ? current.row() : 0;
    // Columns in the order the user sees them, hidden ones left out.
    QList<int> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!grid->isColumnHidden(logical)) columns.append(logical);
    }
    if (columns.isEmpty()) return;
    // Without a current cell, or when the current column is hidden, position is -1 and the first
    // visible column comes next. The order wraps: with visible columns [2,0,1] and current column
    // 1, the next one is 2.
    const auto position = current.isValid() ? columns.indexOf(current.column()) : -1;
    const int next = position + 1 < columns.size() ? columns[position + 1] : columns.front();
    grid->setCurrentIndex(model->index(row, next));
}

}  // namespace

bool enterAsTab(QKeyEvent* key, QWidget* focused) {
    if (!isEnter(*key) || !focused) return false;
    if (QTableView* grid = gridOf(focused)) {
        selectNextColumn(grid);
        // Returning false lets the grid still handle Enter itself.
        return false;
    }
    if (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused)) return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(focused, &tab);
    return true;
}

}  // namespace zulka::ui
