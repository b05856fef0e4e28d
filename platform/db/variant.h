#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/db/date_time.h"

namespace zulka::db {

// A value as the database layer hands it around: null, integer, float, text, date-time or
// boolean. Conversions follow what a user of field values expects: text of a number reads as
// that number, null reads as 0 or empty text, and a conversion that makes no sense throws
// std::invalid_argument with a message naming both sides.
class Variant {
public:
    enum class Type { Null, Integer, Float, Text, DateTime, Boolean };

    Variant() = default;
    Variant(std::int64_t value) : value_(value) {}
    Variant(int value) : value_(std::int64_t{value}) {}
    Variant(double value) : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(const char* value) : value_(std::string(value)) {}
    Variant(DateTime value) : value_(value) {}
    Variant(bool value) : value_(value) {}

    static Variant null() { return {}; }

    Type type() const { return static_cast<Type>(value_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Text form: numbers in decimal with a full stop, dates as "dd/mm/yyyy[ hh:mm:ss]",
    // booleans "True"/"False", null as empty text.
    std::string toString() const;
    double toDouble() const;
    std::int64_t toInt64() const;
    std::int32_t toInt32() const;  // throws std::out_of_range beyond 32 bits
    DateTime toDateTime() const;
    bool toBool() const;

    friend bool operator==(const Variant&, const Variant&) = default;

private:
    std::variant<std::monostate, std::int64_t, double, std::string, DateTime, bool> value_;
};

}  // namespace zulka::db
