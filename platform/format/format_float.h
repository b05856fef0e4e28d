#pragma once

#include <QString>

#include "platform/format/separators.h"

namespace zulka::format {

// Formats a value with a display-format pattern such as "#,##0.000", "##,###,##0.00" or
// "Total:,0".
//
//   0      a digit, shown even when it is a leading or trailing zero
//   #      a digit, left out when it is a leading zero or a trailing decimal zero
//   .      the decimal separator (the first one; its position splits integer and decimals)
//   ,      anywhere in the section: thousands separators between groups of three integer digits
//   "x" 'x'  literal text
//   ;      separates sections: positive;negative;zero. With a negative section the value is shown
//          without its minus sign; a value that rounds to zero uses the zero section.
//   other characters are copied as they stand.
//
// Integer digits beyond the placeholders are all shown. A minus sign goes just before the first
// digit. An empty pattern gives the general text of the value (15 significant digits).
QString formatFloat(const QString& pattern, double value, const Separators& separators = Separators::current());

}  // namespace zulka::format
