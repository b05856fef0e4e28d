/*
 * Registers a document's fonts and shape styles by linear search, so equal entries share one
 * index, and measures text for layout. Each text style is measured with a font whose pixel size is
 * in micrometres, while the document keeps the point-sized font for drawing. measures_ and the
 * document's text styles are pushed together, so one index addresses both.
 */
#include "platform/report/style_registry.h"

#include <cmath>
#include <stdexcept>

namespace zulka::report {

namespace {

bool sameFont(const Font& a, const Font& b) {
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.color == b.color && a.family == b.family;
}

std::int32_t rounded(double value) { return static_cast<std::int32_t>(std::lround(value)); }

}  // namespace

QFont pageFont(const Font& font) {
    QFont result(font.family);
    result.setPointSizeF(std::max(0.5, font.size));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setKerning(false);
    result.setStyleStrategy(QFont::PreferNoShaping);
    return result;
}

std::uint16_t StyleRegistry::textStyle(const Font& font) {
    for (std::size_t i = 0; i < measures_.size(); ++i)
        if (sameFont(measures_[i].font, font)) return static_cast<std::uint16_t>(i);
    // Style indices are 16-bit, so registration stops before a new index would no longer fit.
    if (measures_.size() >= UINT16_MAX) throw std::length_error("too many fonts in one report");
    // Measured at a pixel size of one micrometre a pixel, for precision; drawn in points.
    QFont measuring = pageFont(font);
    // The pixel size is the point size times kMicrometresPerPoint, at least one pixel, so a
    // zero-size font still gets a usable metric.
    measuring.setPixelSize(std::max(1, rounded(font.size * kMicrometresPerPoint)));
    QFontMetricsF metrics(measuring);
    // Only the ascent goes into the document, for drawing; the line height stays in the measure,
    // for layout.
    document_.textStyles.push_back({pageFont(font), font.color, rounded(metrics.ascent())});
    Measure measure{font, metrics, rounded(metrics.height()), {}};
    // A value of -1 marks an advance not yet looked up; width() fills each one the first time its
    // character appears.
    measure.latin1.fill(-1);
    measures_.push_back(std::move(measure));
    return static_cast<std::uint16_t>(measures_.size() - 1);
}

std::uint16_t StyleRegistry::shapeStyle(const ShapeStyle& style) {
    auto& styles = document_.shapeStyles;
    for (std::size_t i = 0; i < styles.size(); ++i)
        if (styles[i] == style) return static_cast<std::uint16_t>(i);
    if (styles.size() >= UINT16_MAX) throw std::length_error("too many shape styles in one report");
    styles.push_back(style);
    return static_cast<std::uint16_t>(styles.size() - 1);
}

// Measuring through the font engine costs microseconds a call at these pixel sizes; report texts
// are mostly Latin-1, whose advances are looked up once per font and summed.
std::int32_t StyleRegistry::width(std::uint16_t style, const QString& text) {
    Measure& measure = measures_[style];
    double total = 0;
    for (const QChar c : text) {
        // One character outside Latin-1 sends the whole text to the font engine, and the partial
        // sum is dropped.
        if (c.unicode() > 0xFF) return rounded(measure.metrics.horizontalAdvance(text));
        double& advance = measure.latin1[c.unicode()];
        if (advance < 0) advance = measure.metrics.horizontalAdvance(c);
        total += advance;
    }
    return rounded(total);
}

}  // namespace zulka::report
