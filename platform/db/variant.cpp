#include "platform/db/variant.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/db/number_text.h"

namespace zulka::db {
namespace {

std::string_view typeName(Variant::Type type) {
    switch (type) {
        case Variant::Type::Null: return "Null";
        case Variant::Type::Integer: return "Integer";
        case Variant::Type::Float: return "Float";
        case Variant::Type::Text: return "Text";
        case Variant::Type::DateTime: return "DateTime";
        case Variant::Type::Boolean: return "Boolean";
    }
    // Reached only for a value outside the listed enumerators, since each case returns.
    return "?";
}

[[noreturn]] void cannotConvert(Variant::Type from, std::string_view to, std::string_view text = {}) {
    std::string message = "Could not convert variant of type (" + std::string(typeName(from)) + ")";
    // The text is shown only when non-empty, so an empty Text value gives the same message as a
    // conversion without text.
    if (!text.empty()) message += " '" + std::string(text) + "'";
    throw std::invalid_argument(message + " into type (" + std::string(to) + ")");
}

}  // namespace

std::string Variant::toString() const {
    switch (type()) {
        case Type::Null: return {};
        case Type::Integer: return std::to_string(std::get<std::int64_t>(value_));
        case Type::Float: return formatDouble(std::get<double>(value_));
        case Type::Text: return std::get<std::string>(value_);
        case Type::DateTime: return std::get<DateTime>(value_).toString();
        case Type::Boolean: return std::get<bool>(value_) ? "True" : "False";
    }
    return {};
}

double Variant::toDouble() const {
    switch (type()) {
        case Type::Null: return 0.0;
        case Type::Integer: return static_cast<double>(std::get<std::int64_t>(value_));
        case Type::Float: return std::get<double>(value_);
        case Type::DateTime: return std::get<DateTime>(value_).days();
        case Type::Boolean: return std::get<bool>(value_) ? -1.0 : 0.0;
        case Type::Text: {
            const auto& text = std::get<std::string>(value_);
            if (const auto number = parseDouble(text)) return *number;
            cannotConvert(type(), "Double", text);
        }
    }
    return 0.0;
}

std::int64_t Variant::toInt64() const {
    switch (type()) {
        case Type::Null: return 0;
        case Type::Integer: return std::get<std::int64_t>(value_);
        case Type::Boolean: return std::get<bool>(value_) ? -1 : 0;
        case Type::Text: {
            const auto& text = std::get<std::string>(value_);
            std::int64_t result = 0;
            // from_chars must consume the whole text: "12" gives 12, while "12.5" stops at the
            // dot, goes to parseDouble and rounds through the Float branch to 12, half to even.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
            if (ec == std::errc() && end == text.data() + text.size()) return result;
            if (parseDouble(text)) return Variant(*parseDouble(text)).toInt64();
            cannotConvert(type(), "Int64", text);
        }
        case Type::Float:
        case Type::DateTime: {
            const double value = std::nearbyint(toDouble());  // banker's rounding, like the platform
            // The bounds sit just inside the int64 range of about ±9.22e18, so the cast cannot
            // overflow; NaN fails both comparisons and throws too.
            if (!(value >= -9.2e18 && value <= 9.2e18)) cannotConvert(type(), "Int64");
            return static_cast<std::int64_t>(value);
        }
    }
    return 0;
}

std::int32_t Variant::toInt32() const {
    const std::int64_t value = toInt64();
    // The check runs after toInt64, so a Float of 3e9 becomes 3000000000 and then throws
    // out_of_range, not invalid_argument.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw std::out_of_range("Value " + std::to_string(value) + " is out of the range of a 32-bit integer");
    return static_cast<std::int32_t>(value);
}

DateTime Variant::toDateTime() const {
    switch (type()) {
        case Type::Null: return DateTime(0.0);
        case Type::DateTime: return std::get<DateTime>(value_);
        case Type::Integer:
        case Type::Float: return DateTime(toDouble());
        case Type::Text: {
            const auto& text = std::get<std::string>(value_);
            if (const auto value = DateTime::parseDateTime(text)) return *value;
            cannotConvert(type(), "Date", text);
        }
        case Type::Boolean: cannotConvert(type(), "Date");
    }
    return DateTime();
}

bool Variant::toBool() const {
    switch (type()) {
        case Type::Null: return false;
        case Type::Boolean: return std::get<bool>(value_);
        case Type::Integer: return std::get<std::int64_t>(value_) != 0;
        case Type::Float: return std::get<double>(value_) != 0.0;
        case Type::Text: {
            const auto& text = std::get<std::string>(value_);
            // Only these exact spellings are accepted; "1", "yes" or "TrUe" throw.
            if (text == "True" || text == "true" || text == "TRUE" || text == "t") return true;
            if (text == "False" || text == "false" || text == "FALSE" || text == "f") return false;
            cannotConvert(type(), "Boolean", text);
        }
        case Type::DateTime: cannotConvert(type(), "Boolean");
    }
    return false;
}

}  // namespace zulka::db
