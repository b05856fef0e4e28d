#pragma once
// A typed field value as a data pipe hands it to the report engine.
#include <QString>

#include <compare>
#include <cstdint>
#include <variant>

namespace zulka::report {

// A date-time as the database layer gives it: days since 30/12/1899, the time of day as the
// fraction; before that date the whole days count backwards (-1.25 is 29/12/1899 06:00).
struct DateTime {
    double days = 0;
    auto operator<=>(const DateTime&) const = default;
};

using Value = std::variant<std::monostate, std::int64_t, double, QString, DateTime>;

inline bool isNull(const Value& value) { return std::holds_alternative<std::monostate>(value); }

// The number a value stands for in sums; text and null count as zero.
double numericValue(const Value& value);

// The text a value shows without a display format: dates as dd/mm/yyyy, with the time only
// when there is one; numbers to 15 significant digits with the library's decimal separator.
QString defaultText(const Value& value);

}  // namespace zulka::report
