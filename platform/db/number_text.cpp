/*
 * Converts doubles to and from the server's decimal text with std::to_chars and std::from_chars,
 * which ignore the locale and so always use a full stop.
 */
#include "platform/db/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace zulka::db {

std::string formatDouble(double value) {
    if (!std::isfinite(value)) throw std::invalid_argument("A number must be finite (not infinity or NaN)");
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // If to_chars fails, the result is an empty string rather than a partial one.
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

std::optional<double> parseDouble(std::string_view text) {
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    // from_chars takes no leading '+', so it is dropped here; a lone "+" becomes empty and is
    // rejected below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing text such as "12x" leaves end short of the text's end and is rejected.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace zulka::db
