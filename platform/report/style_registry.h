#pragma once
// The fonts and shape styles of one document: each distinct font or pen/fill is registered once
// and referred to by index from the primitives. Also measures text in micrometres, the same way
// on every device, so that a layout never depends on the screen it was produced near.
#include "platform/report/definition.h"
#include "platform/report/page_model.h"

#include <QFontMetricsF>

#include <cstdint>
#include <vector>

namespace zulka::report {

class StyleRegistry {
public:
    explicit StyleRegistry(Document& document) : document_(document) {}

    std::uint16_t textStyle(const Font& font);
    std::uint16_t shapeStyle(const ShapeStyle& style);

    std::int32_t ascent(std::uint16_t style) const { return document_.textStyles[style].ascent; }
    std::int32_t lineHeight(std::uint16_t style) const { return measures_[style].lineHeight; }
    std::int32_t width(std::uint16_t style, const QString& text) const;

private:
    struct Measure {
        Font font;
        QFontMetricsF metrics;
        std::int32_t lineHeight;
    };
    Document& document_;
    std::vector<Measure> measures_;  // parallel to document_.textStyles
};

// The font a report text is drawn with: its pixel size is in micrometres and hinting is off, so
// that text scales with the painter's transform like every other primitive.
QFont pageFont(const Font& font);

}  // namespace zulka::report
