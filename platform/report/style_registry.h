#pragma once
// The fonts and shape styles of one document: each distinct font or pen/fill is registered once
// and referred to by index from the primitives. Also measures text in micrometres, the same way
// on every device, so that a layout never depends on the screen it was produced near.
#include "platform/report/definition.h"
#include "platform/report/page_model.h"

#include <QFontMetricsF>

#include <array>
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
    std::int32_t width(std::uint16_t style, const QString& text);

private:
    struct Measure {
        Font font;
        QFontMetricsF metrics;
        std::int32_t lineHeight;
        // Advances of the Latin-1 characters, filled as they are met; negative until then.
        std::array<double, 256> latin1;
    };
    Document& document_;
    std::vector<Measure> measures_;  // parallel to document_.textStyles
};

// The font a report text is drawn with, sized in points so that every device resolves it at its
// own resolution: small pixel sizes keep glyphs in the font engine's cache, which matters most
// for PDF writing. Hinting is off, so widths scale exactly with the size; simple scripts are not
// shaped, so a run is exactly as wide as the sum of its characters' advances.
QFont pageFont(const Font& font);

}  // namespace zulka::report
