#pragma once
// The produced pages: per page a compact list of positioned primitives in micrometres from the
// page's top-left corner, and the texts of the page in one buffer. Fonts, pens and fills live in
// tables of the document that every page shares.
#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <vector>

namespace zulka::report {

constexpr double kMicrometresPerMillimetre = 1000.0;
constexpr double kMicrometresPerPoint = 25400.0 / 72.0;

inline std::int32_t toMicrometres(double millimetres) {
    return static_cast<std::int32_t>(millimetres * kMicrometresPerMillimetre + (millimetres < 0 ? -0.5 : 0.5));
}

struct Primitive {
    enum class Kind : std::uint8_t { Text, Rectangle, Line, Clip };
    Kind kind;
    std::uint16_t style;  // Text: text style; Rectangle and Line: shape style
    // Text: x is where the run starts and y its baseline; width and height are its box.
    // Rectangle: the box. Line: from (x, y) to (x + width, y + height).
    // Clip: the box of the text run that follows, which is wider than it; the run is cut at the
    // box's left and right edges (never at its top or bottom, so no accent or descender is lost).
    std::int32_t x, y, width, height;
    std::uint32_t textOffset;  // Text: position of the run in the page's text buffer
    std::uint32_t textLength;
};

struct TextStyle {
    QFont font;  // sized in points
    QColor color;
    std::int32_t ascent;  // micrometres from the top of the line to its baseline
};

struct ShapeStyle {
    QColor pen;
    std::int32_t penWidth;  // micrometres; 0 = no outline
    QColor brush;
    bool filled;
    friend bool operator==(const ShapeStyle&, const ShapeStyle&) = default;
};

struct Page {
    std::vector<Primitive> items;
    QString text;

    QString textOf(const Primitive& item) const {
        return QString::fromRawData(text.constData() + item.textOffset, static_cast<qsizetype>(item.textLength));
    }
    std::size_t memoryUsed() const {
        return sizeof(Page) + items.capacity() * sizeof(Primitive) + static_cast<std::size_t>(text.capacity()) * sizeof(QChar);
    }
};

struct Document {
    QSizeF pageSizeMillimetres;
    QString title;
    std::vector<TextStyle> textStyles;
    std::vector<ShapeStyle> shapeStyles;
    std::vector<Page> pages;

    std::size_t pageCacheMemory() const;
};

}  // namespace zulka::report
