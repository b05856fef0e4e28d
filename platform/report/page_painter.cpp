#include "platform/report/page_painter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace zulka::report {

void scaleToMicrometres(QPainter& painter, const QPaintDevice& device) {
    painter.scale(device.logicalDpiX() / 25400.0, device.logicalDpiY() / 25400.0);
}

void paintPage(QPainter& painter, const Document& document, int pageIndex) {
    const Page& page = document.pages.at(static_cast<std::size_t>(pageIndex));
    painter.save();
    int textStyle = -1;
    int shapeStyle = -1;
    for (const Primitive& item : page.items) {
        if (item.kind == Primitive::Kind::Text) {
            if (item.style != textStyle) {
                textStyle = item.style;
                const TextStyle& style = document.textStyles[item.style];
                painter.setFont(style.font);
                painter.setPen(style.color);
                shapeStyle = -1;
            }
            painter.drawText(QPointF(item.x, item.y), page.textOf(item));
            continue;
        }
        if (item.style != shapeStyle) {
            shapeStyle = item.style;
            const ShapeStyle& style = document.shapeStyles[item.style];
            if (style.penWidth > 0) {
                QPen pen(style.pen, style.penWidth);
                pen.setCapStyle(Qt::FlatCap);
                pen.setJoinStyle(Qt::MiterJoin);
                painter.setPen(pen);
            } else {
                painter.setPen(Qt::NoPen);
            }
            painter.setBrush(style.filled ? QBrush(style.brush) : QBrush(Qt::NoBrush));
            textStyle = -1;
        }
        if (item.kind == Primitive::Kind::Rectangle)
            painter.drawRect(QRectF(item.x, item.y, item.width, item.height));
        else
            painter.drawLine(QPointF(item.x, item.y), QPointF(item.x + item.width, item.y + item.height));
    }
    painter.restore();
}

}  // namespace zulka::report
