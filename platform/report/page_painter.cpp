#include "platform/report/page_painter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <optional>

namespace zulka::report {

double pixelsPerMicrometre(const QPaintDevice& device) { return device.logicalDpiY() / 25400.0; }

// Painter state changes cost as much as drawing on some devices (each one is written to a PDF
// page), so the pen, brush and font are only set when a primitive needs different ones. Text is
// drawn with the pen's colour, whatever its width.
void paintPage(QPainter& painter, const Document& document, int pageIndex, double k) {
    const Page& page = document.pages.at(static_cast<std::size_t>(pageIndex));
    painter.save();
    int font = -1;
    QColor penColor = Qt::black;
    std::int32_t penWidth = 0;
    bool penSet = false;
    int brush = -1;  // shape style whose fill is set; -2 for no fill
    auto usePen = [&](const QColor& colour, std::int32_t width) {
        if (penSet && colour == penColor && width == penWidth) return;
        penColor = colour;
        penWidth = width;
        penSet = true;
        if (width <= 0 && colour.alpha() == 0) return painter.setPen(Qt::NoPen);
        QPen pen(colour, width * k);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    };
    std::optional<QRectF> clip;  // for the text run that follows
    for (const Primitive& item : page.items) {
        if (item.kind == Primitive::Kind::Clip) {
            clip = QRectF(item.x * k, (item.y - item.height) * k, item.width * k, 3 * item.height * k);
            continue;
        }
        if (item.kind == Primitive::Kind::Text) {
            const TextStyle& style = document.textStyles[item.style];
            if (item.style != font) {
                font = item.style;
                painter.setFont(style.font);
            }
            if (!penSet || style.color != penColor) usePen(style.color, penSet ? penWidth : 0);
            if (!clip) {
                painter.drawText(QPointF(item.x * k, item.y * k), page.textOf(item));
                continue;
            }
            painter.save();  // keeps the font and pen just set
            painter.setClipRect(*clip, Qt::IntersectClip);
            painter.drawText(QPointF(item.x * k, item.y * k), page.textOf(item));
            painter.restore();
            clip.reset();
            continue;
        }
        const ShapeStyle& style = document.shapeStyles[item.style];
        usePen(style.penWidth > 0 ? style.pen : QColor(Qt::transparent), style.penWidth);
        const int wantedBrush = style.filled ? item.style : -2;
        if (wantedBrush != brush) {
            brush = wantedBrush;
            painter.setBrush(style.filled ? QBrush(style.brush) : QBrush(Qt::NoBrush));
        }
        if (item.kind == Primitive::Kind::Rectangle)
            painter.drawRect(QRectF(item.x * k, item.y * k, item.width * k, item.height * k));
        else
            painter.drawLine(QPointF(item.x * k, item.y * k), QPointF((item.x + item.width) * k, (item.y + item.height) * k));
    }
    painter.restore();
}

}  // namespace zulka::report
