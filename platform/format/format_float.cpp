/*
 * Formats a number with a section-based display pattern. sectionsOf splits the pattern at unquoted
 * semicolons. formatFloat picks the positive, negative or zero section, SectionLayout::of counts
 * its digit placeholders, and DecimalDigits::round rounds the value to the section's decimal
 * places. SectionWriter then walks the same section again, writing literals and digits in place.
 * Empty patterns and non-finite values go to general instead.
 */
#include "platform/format/format_float.h"

#include <cmath>
#include <string>

#include "platform/format/decimal_digits.h"
#include "platform/format/number_format.h"

namespace zulka::format {

namespace {

bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// Splits on ';' outside quoted text.
QStringList sectionsOf(const QString& pattern) {
    // Starting with one empty section means a pattern without semicolons yields exactly one
    // section, and "a;;c" yields three with the middle one empty.
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(QString());
            continue;
        }
        // The quote characters stay in the section text, so the later passes can still tell
        // literals apart.
        sections.back() += c;
    }
    return sections;
}

// What a section asks for: how many digit places on each side and which of them are mandatory.
struct SectionLayout {
    int integerPlaces = 0;
    int minIntegerDigits = 0;
    int decimalPlaces = 0;
    int minDecimalDigits = 0;
    bool thousands = false;

    // minIntegerDigits counts from the first integer '0' to the last integer placeholder: "#,#00"
    // has four integer places and two mandatory digits. minDecimalDigits is the position of the
    // last decimal '0', so in "0.0#0#" the '#' before that '0' is mandatory too, giving three.
    static SectionLayout of(const QString& section) {
        SectionLayout layout;
        bool afterPoint = false;
        int firstIntegerZero = -1;
        QChar quote;
        for (const QChar c : section) {
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
                continue;
            }
            if (isQuote(c)) {
                quote = c;
            } else if (c == QLatin1Char('.')) {
                afterPoint = true;
            } else if (c == QLatin1Char(',')) {
                layout.thousands = true;
            } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
                if (afterPoint) {
                    ++layout.decimalPlaces;
                    if (c == QLatin1Char('0')) layout.minDecimalDigits = layout.decimalPlaces;
                } else {
                    if (c == QLatin1Char('0') && firstIntegerZero < 0) firstIntegerZero = layout.integerPlaces;
                    ++layout.integerPlaces;
                }
            }
        }
        if (firstIntegerZero >= 0) layout.minIntegerDigits = layout.integerPlaces - firstIntegerZero;
        return layout;
    }
};

// Walks one section, putting the digits in place of its placeholders.
class SectionWriter {
public:
    // Pads the integer with zeros up to the mandatory count and trims trailing fraction zeros down
    // to it: 5 with "#,##0.0#" rounds to "5" and "00", then becomes "5" and "0".
    SectionWriter(const SectionLayout& layout, const DecimalDigits& digits, bool showMinus,
                  const Separators& separators)
        : layout_(layout), separators_(separators), showMinus_(showMinus), integer_(digits.integer),
          fraction_(digits.fraction) {
        if (static_cast<int>(integer_.size()) < layout_.minIntegerDigits)
            integer_.insert(0, static_cast<size_t>(layout_.minIntegerDigits) - integer_.size(), '0');
        while (static_cast<int>(fraction_.size()) > layout_.minDecimalDigits && fraction_.back() == '0')
            fraction_.pop_back();
    }

    // Commas are dropped here because putIntegerDigit places the group separators itself.
    QString write(const QString& section) {
        QChar quote;
        for (const QChar c : section) {
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
                else out_ += c;
            } else if (isQuote(c)) {
                quote = c;
            } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
                pointSeen_ ? decimalPlace() : integerPlace();
            } else if (c == QLatin1Char('.')) {
                decimalPoint();
            } else if (c != QLatin1Char(',')) {
                out_ += c;
            }
        }
        return out_;
    }

private:
    // The minus goes just before the first digit or decimal point, after any leading literal:
    // "Total: 0" with -3 gives "Total: -3".
    void startNumber() {
        if (started_) return;
        started_ = true;
        if (showMinus_) out_ += QLatin1Char('-');
    }

    // Groups are counted from the right end of the whole integer, so separators land correctly
    // even when surplus digits all come out at the first placeholder.
    void putIntegerDigit(size_t index) {
        out_ += QLatin1Char(integer_[index]);
        const auto fromRight = integer_.size() - index - 1;
        if (layout_.thousands && fromRight > 0 && fromRight % 3 == 0) out_ += separators_.thousands;
    }

    // Surplus digits beyond the placeholders all come out at the first placeholder. "12345" in
    // "#0" has excess 3, so the first placeholder writes "1234" and the second "5". With fewer
    // digits the excess is negative and the leading placeholders write nothing: "7" in "###0"
    // skips three places.
    void integerPlace() {
        startNumber();
        const auto excess = static_cast<long>(integer_.size()) - layout_.integerPlaces;
        if (integerIndex_ == 0)
            for (long i = 0; i < excess; ++i) putIntegerDigit(static_cast<size_t>(i));
        const long index = integerIndex_ + excess;
        if (index >= 0) putIntegerDigit(static_cast<size_t>(index));
        ++integerIndex_;
    }

    // A section with no integer placeholders writes the whole integer part here, so ".00" with
    // 12.5 gives "12,50". The separator is left out when trimming emptied the fraction: "0.##"
    // with 3 gives "3".
    void decimalPoint() {
        if (pointSeen_) return;
        pointSeen_ = true;
        startNumber();
        if (layout_.integerPlaces == 0)
            for (size_t i = 0; i < integer_.size(); ++i) putIntegerDigit(i);
        if (!fraction_.empty()) out_ += separators_.decimal;
    }

    // Placeholders past the trimmed fraction write nothing.
    void decimalPlace() {
        if (decimalIndex_ < fraction_.size()) out_ += QLatin1Char(fraction_[decimalIndex_]);
        ++decimalIndex_;
    }

    const SectionLayout& layout_;
    const Separators& separators_;
    const bool showMinus_;
    std::string integer_;
    std::string fraction_;
    QString out_;
    bool started_ = false;
    bool pointSeen_ = false;
    long integerIndex_ = 0;
    size_t decimalIndex_ = 0;
};

}  // namespace

QString formatFloat(const QString& pattern, double value, const Separators& separators) {
    if (pattern.isEmpty() || !std::isfinite(value)) return general(value, separators);
    const QStringList sections = sectionsOf(pattern);
    // Missing sections read as empty, which selects the fallbacks below.
    const auto sectionText = [&](int index) { return index < sections.size() ? sections[index] : QString(); };

    const bool useNegativeSection = value < 0 && !sectionText(1).isEmpty();
    QString section = useNegativeSection ? sectionText(1) : sections[0];
    SectionLayout layout = SectionLayout::of(section);
    DecimalDigits digits = DecimalDigits::round(value, layout.decimalPlaces);
    if (digits.isZero()) {
        section = sectionText(2).isEmpty() ? sections[0] : sectionText(2);
        layout = SectionLayout::of(section);
        digits = DecimalDigits::round(0.0, layout.decimalPlaces);
    }
    // The negative section spells its own sign, so the minus is only added when the first section
    // is formatting a negative value.
    const bool showMinus = digits.negative && !useNegativeSection;
    return SectionWriter(layout, digits, showMinus, separators).write(section);
}

}  // namespace zulka::format
