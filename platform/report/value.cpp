/*
 * Turns report values into numbers for sums and into default display text. A date-time shows its
 * clock part only when that part is not midnight.
 */
#include "platform/report/value.h"

#include "platform/format/date_time_format.h"
#include "platform/format/number_format.h"
#include "platform/report/date_format.h"

namespace zulka::report {

namespace {

// A date-time shows its time of day only when it has one.
QString dateTimeText(DateTime value) {
    // Only a time of exactly 00:00:00.000 counts as no time, so a value such as 45000.0 prints as
    // a bare date.
    const bool hasTime = format::splitDays(value.days).time.msecsSinceStartOfDay() != 0;
    return formatDateTime(hasTime ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : QStringLiteral("dd/mm/yyyy"), value);
}

}  // namespace

double numericValue(const Value& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&value)) return *real;
    // A date sums as its day count with the fraction: 1.5 adds one and a half.
    if (const auto* date = std::get_if<DateTime>(&value)) return date->days;
    return 0;
}

QString defaultText(const Value& value) {
    struct Visitor {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(std::int64_t integer) const { return QString::number(integer); }
        // Doubles go through the format library's general form; integers use plain digits.
        QString operator()(double real) const { return zulka::format::general(real); }
        QString operator()(const QString& text) const { return text; }
        QString operator()(DateTime date) const { return dateTimeText(date); }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace zulka::report
