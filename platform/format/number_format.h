#pragma once

#include <QString>

#include "platform/format/separators.h"

namespace zulka::format {

// Fixed-point text: optional minus, digits, and with decimals > 0 the decimal separator followed
// by exactly that many digits; no thousands separators ("1234567,50").
QString fixed(double value, int decimals, const Separators& separators = Separators::current());

// The same with thousands separators between groups of three integer digits ("1.234.567,50").
QString number(double value, int decimals, const Separators& separators = Separators::current());

// The value to 15 significant digits, trailing decimal zeros dropped, without thousands
// separators ("0,1"; "0,3" for 0.1 + 0.2, whose exact value is 0.30000000000000004; "1E20" is
// written out in full). Used where no display format is given.
constexpr int kGeneralDigits = 15;
QString general(double value, const Separators& separators = Separators::current());

// Text for infinities and NaN, which no fixed format can show; empty for finite values.
QString nonFinite(double value);

}  // namespace zulka::format
