#pragma once

#include <string>

namespace zulka::format {

// A finite number rounded to a fixed count of decimals, as decimal digit strings.
//
// Rounding works on the shortest decimal text that reads back as the same double, half away from
// zero: 2.675 (stored as 2.67499999...) rounds to 2.68, as the user who typed 2,675 expects.
// A value that rounds to zero is never negative, so -0.001 with two decimals is 0,00.
struct DecimalDigits {
    bool negative = false;
    std::string integer;   // no leading zeros; empty when the integer part is 0
    std::string fraction;  // exactly the requested count of digits

    static DecimalDigits round(double value, int decimals);
    // A finite number rounded to |count| significant digits (its binary value, half to even),
    // trailing decimal zeros dropped: 0.1 + 0.2 with 15 digits is 0.3.
    static DecimalDigits significant(double value, int count);
    bool isZero() const;
};

}  // namespace zulka::format
