/*
 * Produces the decimal digit strings of a double in two ways. round starts from the shortest text
 * that reads back as the same double and cuts it to a count of decimals, rounding on the first
 * dropped digit. significant lets std::to_chars round to a count of significant digits. Both go
 * through decimalDigits, which splits scientific text into integer and fraction strings, then
 * strip leading integer zeros and clear the sign of a zero result.
 */
#include "platform/format/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace zulka::format {

namespace {

// Splits the scientific text of |magnitude| into its integer and fraction digits: the shortest
// text that reads back as the same double, or |significant| digits when that is given.
void decimalDigits(double magnitude, std::string& integer, std::string& fraction, int significant = 0) {
    char buffer[64];
    const auto result = significant > 0
                            ? std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                            significant - 1)
                            : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);  // d[.ddd]e±XX
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    // The exponent plus one is the count of integer digits. "1.234e+02" gives mantissa "1234" and
    // count 3, so "123" and "4"; "5e-03" gives count -2, so fraction "005"; "1.2e+05" gives
    // integer "120000" and no fraction.
    const int integerCount = std::atoi(text.c_str() + e + 1) + 1;
    const int length = static_cast<int>(mantissa.size());
    if (integerCount <= 0) {
        integer.clear();
        fraction = std::string(static_cast<size_t>(-integerCount), '0') + mantissa;
    } else if (integerCount >= length) {
        integer = mantissa + std::string(static_cast<size_t>(integerCount - length), '0');
        fraction.clear();
    } else {
        integer = mantissa.substr(0, static_cast<size_t>(integerCount));
        fraction = mantissa.substr(static_cast<size_t>(integerCount));
    }
}

// Adds one unit in the last place of integer+fraction, carrying to the left.
void incrementLastDigit(std::string& integer, std::string& fraction) {
    // Walks the fraction first, then the integer, turning trailing 9s to 0 until a digit can be
    // raised.
    for (auto* part : {&fraction, &integer}) {
        for (auto it = part->rbegin(); it != part->rend(); ++it) {
            if (*it != '9') {
                ++*it;
                return;
            }
            *it = '0';
        }
    }
    // Reached only when every digit was 9: "9" and "99" become "10" and "00".
    integer.insert(integer.begin(), '1');
}

}  // namespace

// Only whether the first dropped digit is 5 or more decides, which rounds half away from zero:
// 2.675 has shortest text "2.675", its third decimal '5' rounds up, giving "2" and "68".
DecimalDigits DecimalDigits::round(double value, int decimals) {
    DecimalDigits digits;
    // A negative count of decimals is treated as zero.
    const auto count = static_cast<size_t>(std::max(decimals, 0));
    digits.negative = std::signbit(value);
    decimalDigits(std::fabs(value), digits.integer, digits.fraction);
    if (digits.fraction.size() > count) {
        const bool roundUp = digits.fraction[count] >= '5';
        digits.fraction.resize(count);
        if (roundUp) incrementLastDigit(digits.integer, digits.fraction);
    }
    digits.fraction.resize(count, '0');
    // Zero comes back from to_chars as "0e+00", so its integer "0" is erased to empty here.
    const auto firstNonZero = digits.integer.find_first_not_of('0');
    digits.integer.erase(0, firstNonZero == std::string::npos ? digits.integer.size() : firstNonZero);
    // Clears the sign of -0.0 and of values such as -0.001 that round to zero.
    if (digits.isZero()) digits.negative = false;
    return digits;
}

DecimalDigits DecimalDigits::significant(double value, int count) {
    DecimalDigits digits;
    digits.negative = std::signbit(value);
    decimalDigits(std::fabs(value), digits.integer, digits.fraction, std::max(count, 1));
    // When every fraction digit is 0, find_last_not_of gives npos and npos + 1 wraps to 0, so the
    // whole fraction is erased.
    digits.fraction.erase(std::min(digits.fraction.size(), digits.fraction.find_last_not_of('0') + 1));
    const auto firstNonZero = digits.integer.find_first_not_of('0');
    digits.integer.erase(0, firstNonZero == std::string::npos ? digits.integer.size() : firstNonZero);
    if (digits.isZero()) digits.negative = false;
    return digits;
}

bool DecimalDigits::isZero() const {
    return integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
}

}  // namespace zulka::format
