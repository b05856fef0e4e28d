#pragma once

#include <QStyledItemDelegate>

class TReportGridModel;

// Paints the multi-select dialog's cells: the highlighted row white on dark blue
// (RGB 10, 36, 106), other rows black, or red when the row is inactive while the active filter
// is in use. The background is filled first, then the cell's content is drawn over it.
class TInactiveRowPainter : public QStyledItemDelegate {
public:
    static inline const QColor kSelectedBackground{10, 36, 106};

    TInactiveRowPainter(const TReportGridModel* model, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const TReportGridModel* FModel;
};
