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
    result.setPixelSize(std::max(1, rounded(font.size * kMicrometresPerPoint)));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setKerning(false);
    return result;
}

std::uint16_t StyleRegistry::textStyle(const Font& font) {
    for (std::size_t i = 0; i < measures_.size(); ++i)
        if (sameFont(measures_[i].font, font)) return static_cast<std::uint16_t>(i);
    if (measures_.size() >= UINT16_MAX) throw std::length_error("too many fonts in one report");
    const QFont qfont = pageFont(font);
    QFontMetricsF metrics(qfont);
    document_.textStyles.push_back({qfont, font.color, rounded(metrics.ascent())});
    measures_.push_back({font, metrics, rounded(metrics.height())});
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

std::int32_t StyleRegistry::width(std::uint16_t style, const QString& text) const {
    return rounded(measures_[style].metrics.horizontalAdvance(text));
}

}  // namespace zulka::report
