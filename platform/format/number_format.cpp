/*
 * Renders a double as plain decimal text in three styles: fixed decimals, grouped thousands, and
 * general significant digits. Each style sends infinities and NaN to nonFinite, gets its digits
 * from DecimalDigits, and hands them to compose with the separators it was given.
 */
#include "platform/format/number_format.h"

#include <cmath>

#include "platform/format/decimal_digits.h"

namespace zulka::format {

namespace {

// "1234567" with '.' gives "1.234.567"; an empty integer stays empty.
QString groupThousands(const std::string& integer, QChar separator) {
    QString grouped;
    const auto length = integer.size();
    for (size_t i = 0; i < length; ++i) {
        grouped += QLatin1Char(integer[i]);
        const auto remaining = length - i - 1;
        if (remaining > 0 && remaining % 3 == 0) grouped += separator;
    }
    return grouped;
}

// An empty integer is written as "0", so 0.5 gives "0,5". A zero result never shows a minus,
// because DecimalDigits clears the sign of zero.
QString compose(const DecimalDigits& digits, const QString& integerText, QChar decimal) {
    QString text;
    if (digits.negative) text += QLatin1Char('-');
    text += integerText.isEmpty() ? QStringLiteral("0") : integerText;
    if (!digits.fraction.empty()) {
        text += decimal;
        text += QString::fromLatin1(digits.fraction.data(), static_cast<qsizetype>(digits.fraction.size()));
    }
    return text;
}

}  // namespace

QString nonFinite(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return {};
}

QString fixed(double value, int decimals, const Separators& separators) {
    if (!std::isfinite(value)) return nonFinite(value);
    const auto digits = DecimalDigits::round(value, decimals);
    return compose(digits, QString::fromLatin1(digits.integer.data(), static_cast<qsizetype>(digits.integer.size())),
                   separators.decimal);
}

QString number(double value, int decimals, const Separators& separators) {
    if (!std::isfinite(value)) return nonFinite(value);
    const auto digits = DecimalDigits::round(value, decimals);
    return compose(digits, groupThousands(digits.integer, separators.thousands), separators.decimal);
}

QString general(double value, const Separators& separators) {
    if (!std::isfinite(value)) return nonFinite(value);
    const auto digits = DecimalDigits::significant(value, kGeneralDigits);
    return compose(digits, QString::fromLatin1(digits.integer.data(), static_cast<qsizetype>(digits.integer.size())),
                   separators.decimal);
}

}  // namespace zulka::format
