/*
 * Paints a strip under a table view with per-column texts that line up with the view's header
 * sections. SetText stores a text by column index and repaints. paintEvent draws each stored text
 * right-aligned inside its section's current position and width, and skips hidden sections. Header
 * and horizontal-scroll signals repaint the footer whenever sections move, resize or scroll.
 */
#include "reports/grid_footer.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

TGridFooter::TGridFooter(QTableView* grid, QWidget* parent)
    : QWidget(parent), FHeader(grid->horizontalHeader()) {
    QHeaderView* header = FHeader;
    // The height fits one line of text plus 8 pixels of padding.
    setFixedHeight(fontMetrics().height() + 8);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    connect(header, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::sectionCountChanged, this, qOverload<>(&QWidget::update));
    // Scrolling the grid sideways moves the sections under the footer's texts.
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

void TGridFooter::SetText(int column, const QString& text) {
    // Columns never set draw nothing, and Text returns an empty string for them.
    FTexts[column] = text;
    update();
}

QString TGridFooter::Text(int column) const {
    const auto found = FTexts.find(column);
    return found == FTexts.end() ? QString() : found->second;
}

void TGridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    // The header may start further right than the footer (the grid's frame, a row header).
    const int origin = FHeader->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    for (const auto& [column, text] : FTexts) {
        if (FHeader->isSectionHidden(column)) continue;
        const QRect cell(origin + FHeader->sectionViewportPosition(column), 0, FHeader->sectionSize(column),
                         height());
        painter.setPen(palette().color(QPalette::ButtonText));
        // The text is inset 4 pixels on each side of its section, so it does not touch the section
        // borders.
        painter.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    }
}
