/*
 * Parses the XML Schema lexical forms of integers, doubles and booleans, each after trimming
 * surrounding XML blanks, and refuses anything else by returning false. digitRun checks the shape
 * of the text before std::from_chars converts it. When a double is out of range, its parser
 * decides itself whether it becomes zero or infinity.
 */
#include "platform/soap/xsd_lexical.h"

#include "platform/soap/xml_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zulka::soap {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Counts consecutive ASCII digits from at, giving 0 when at is at or past the end.
std::size_t digitRun(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - at;
}

}  // namespace

bool parseXsdInteger(std::string_view text, std::int64_t minimum, std::int64_t maximum,
                     std::int64_t& value)
{
    text = trimmedXmlText(text);
    const bool negative = !text.empty() && text.front() == '-';
    const std::size_t sign = !text.empty() && (text.front() == '-' || text.front() == '+') ? 1 : 0;
    // Refuses an empty text, a lone sign and any non-digit after the sign, so "+", "1 2" and "0x1"
    // all fail.
    if (text.size() == sign || digitRun(text, sign) != text.size() - sign)
        return false;
    std::string_view digits = text.substr(sign);
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error != std::errc{} || end != digits.data() + digits.size())
        return false;
    if (negative) {
        // The negative limit is one more than the positive one, so "-9223372036854775808"
        // (magnitude 2^63) is accepted.
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1)
            return false;
        // 0 - magnitude wraps modulo 2^64, and the cast turns that into the negative value,
        // including the minimum for 2^63.
        value = magnitude == 0 ? 0 : static_cast<std::int64_t>(0 - magnitude);
    } else {
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return false;
        value = static_cast<std::int64_t>(magnitude);
    }
    // The value has already been assigned when the range check refuses it.
    return value >= minimum && value <= maximum;
}

bool parseXsdDouble(std::string_view text, double& value)
{
    text = trimmedXmlText(text);
    // Only these exact spellings count; "inf" or "Infinity" fall through to the numeric grammar
    // and fail.
    if (text == "INF" || text == "+INF") {
        value = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "-INF") {
        value = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "NaN") {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // (+|-)? (digits (. digits?)? | . digits) ((e|E) (+|-)? digits)?
    std::size_t at = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        ++at;
    const std::size_t mantissaStart = at;
    const std::size_t integerDigits = digitRun(text, at);
    at += integerDigits;
    std::size_t fractionDigits = 0;
    if (at < text.size() && text[at] == '.') {
        fractionDigits = digitRun(text, at + 1);
        at += 1 + fractionDigits;
    }
    // The mantissa needs at least one digit: "." and "e5" are refused, while "5." and ".5" pass.
    if (integerDigits + fractionDigits == 0)
        return false;
    const std::size_t mantissaEnd = at;
    long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        const std::size_t exponentDigits = digitRun(text, at);
        if (exponentDigits == 0)
            return false;
        // Accumulation stops once the exponent passes 100000, so a long run of digits cannot
        // overflow long; the exponent is only used to tell underflow from overflow.
        for (std::size_t i = at; i < at + exponentDigits && exponent < 100000; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (negativeExponent)
            exponent = -exponent;
        at += exponentDigits;
    }
    if (at != text.size())
        return false;
    // A leading '+' is skipped because from_chars accepts a minus sign but not a plus.
    const std::string_view number = text.substr(negative ? 0 : mantissaStart);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc{} && end == number.data() + number.size())
        return true;
    if (error != std::errc::result_out_of_range)
        return false;
    // Out of range: the power of ten of the first significant digit tells an underflow (to
    // zero) from an overflow (to infinity).
    long magnitude = exponent;
    const std::string_view mantissa = text.substr(mantissaStart, mantissaEnd - mantissaStart);
    const auto firstSignificant = mantissa.find_first_of("123456789");
    const auto point = mantissa.find('.');
    const std::size_t pointAt = point == std::string_view::npos ? mantissa.size() : point;
    if (firstSignificant == std::string_view::npos) {
        value = negative ? -0.0 : 0.0;
        return true;
    }
    // This is the decimal power of the first significant digit. For "123.4e-400" it is 2 - 400 =
    // -398, which is an underflow. For "0.005e400" it is -3 + 400 = 397, which is an overflow.
    magnitude += firstSignificant < pointAt ? static_cast<long>(pointAt - firstSignificant) - 1
                                            : -static_cast<long>(firstSignificant - pointAt);
    // A power of zero or more gives a signed infinity; a negative power gives a signed zero.
    const double limit = magnitude < 0 ? 0.0 : std::numeric_limits<double>::infinity();
    value = negative ? -limit : limit;
    return true;
}

bool parseXsdBoolean(std::string_view text, bool& value)
{
    text = trimmedXmlText(text);
    // Only the four schema literals are accepted; "TRUE" or "yes" are refused.
    if (text == "true" || text == "1")
        value = true;
    else if (text == "false" || text == "0")
        value = false;
    else
        return false;
    return true;
}

}  // namespace zulka::soap
