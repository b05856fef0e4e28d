/*
 * Paints each grid cell by filling the background first and then letting the default delegate draw
 * over it with adjusted palette colours: selected rows are white on the fixed dark blue, other
 * rows black or red according to the model's RowActive.
 */
#include "forms/InactiveRowPainter.h"

#include <QPainter>

#include "forms/ReportGridModel.h"

TInactiveRowPainter::TInactiveRowPainter(const TReportGridModel* model, QObject* parent)
    : QStyledItemDelegate(parent), FModel(model) {}

void TInactiveRowPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    const bool selected = cell.state & QStyle::State_Selected;
    const QColor text = selected                         ? QColor(Qt::white)
                        : FModel->RowActive(index.row()) ? QColor(Qt::black)
                                                         : QColor(Qt::red);
    const QColor background = selected ? kSelectedBackground : cell.palette.color(QPalette::Base);
    painter->fillRect(cell.rect, background);
    // Text and HighlightedText both get the chosen colour, so it applies whichever state the style
    // draws.
    cell.palette.setColor(QPalette::Text, text);
    cell.palette.setColor(QPalette::HighlightedText, text);
    cell.palette.setColor(QPalette::Highlight, background);
    QStyledItemDelegate::paint(painter, cell, index);
}
