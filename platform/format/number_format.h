#pragma once

#include <QString>

#include "platform/format/separators.h"

namespace zulka::format {

// Fixed-point text: optional minus, digits, and with decimals > 0 the decimal separator followed
// by exactly that many digits; no thousands separators ("1234567,50").
QString fixed(double value, int decimals, const Separators& separators = Separators::current());

// The same with thousands separators between groups of three integer digits ("1.234.567,50").
QString number(double value, int decimals, const Separators& separators = Separators::current());

// The shortest text that reads back as the same value, without thousands separators ("0,1",
// "1234,5", "1E20" is written out in full). Used where no display format is given.
QString general(double value, const Separators& separators = Separators::current());

// Text for infinities and NaN, which no fixed format can show; empty for finite values.
QString nonFinite(double value);

}  // namespace zulka::format
