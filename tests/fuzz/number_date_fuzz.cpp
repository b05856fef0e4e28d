// Number and date text: what the server writes and the user types, and the day counts both the
// database layer and the report engine turn into dates.
// The first byte picks the check, the rest is its input:
//   0  decimal text read and written back: formatDouble(parseDouble(x)) reads back the same double
//   1  dd/mm/yyyy [hh:mm[:ss]] read, written and read again gives the same day count
//   2  eight bytes as a day count: the database layer and the report engine both refuse it or
//      give the same date and time of day (from 01/01/0001 on) and the same text
//   3  eight bytes as a value, one byte of decimals: fixed and grouped text against each other,
//      against the display format "0.00..." and "#,##0.00...", and read back within half a unit
//      of the last decimal
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include <QString>

#include "platform/db/date_time.h"
#include "platform/db/number_text.h"
#include "platform/format/date_time_format.h"
#include "platform/format/format_float.h"
#include "platform/format/number_format.h"
#include "platform/report/date_format.h"
#include "tests/fuzz/fuzz_check.h"

namespace zulka::fuzz {
namespace {

double doubleFrom(std::string_view bytes) {
    double value = 0;
    std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
    return value;
}

std::string hex(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
    return text;
}

void decimalText(std::string_view text, std::string_view input) {
    const auto value = db::parseDouble(text);
    if (!value || !std::isfinite(*value)) return;
    const std::string written = db::formatDouble(*value);
    const auto again = db::parseDouble(written);
    check(again && std::memcmp(&*again, &*value, sizeof(double)) == 0,
          "decimal text does not read back: " + hex(*value) + " written " + written, input);
}

void dateText(std::string_view text, std::string_view input) {
    const auto value = db::DateTime::parseDateTime(text);
    if (!value) return;
    const std::string written = value->toString();
    const auto again = db::DateTime::parseDateTime(written);
    check(again && *again == *value, "date text does not read back: " + written, input);
    check(db::DateTime::parseDate(value->toDateString()) == value->datePart(), "date part does not read back",
          input);
}

void dayCount(double days, std::string_view input) {
    bool dbRefused = false, formatRefused = false;
    db::DateTime::Parts parts;
    format::DateTimeParts split;
    try {
        parts = db::DateTime(days).parts();
    } catch (const std::out_of_range&) {
        dbRefused = true;
    }
    try {
        split = format::splitDays(days);
    } catch (const std::out_of_range&) {
        formatRefused = true;
    }
    check(dbRefused == formatRefused, "only one layer refuses the day count " + hex(days), input);
    if (dbRefused || parts.year < 1) return;  // the layers number the years before 1 differently
    check(split.date.isValid() && split.date.year() == parts.year && split.date.month() == parts.month &&
              split.date.day() == parts.day,
          "the layers disagree on the date of " + hex(days), input);
    check(split.time.msecsSinceStartOfDay() ==
              ((parts.hour * 60 + parts.minute) * 60 + parts.second) * 1000 + parts.millisecond,
          "the layers disagree on the time of " + hex(days), input);
    const db::DateTime value(days);
    check(report::formatDateTime(QStringLiteral("dd/mm/yyyy"), report::DateTime{days}).toStdString() ==
              value.toDateString(),
          "the report engine's date text differs for " + hex(days), input);
}

void numberText(double value, int decimals, std::string_view input) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) return;
    const format::Separators brazil = format::Separators::brazilian();
    const QString fixed = format::fixed(value, decimals, brazil);
    const QString grouped = format::number(value, decimals, brazil);
    check(QString(grouped).remove(QLatin1Char('.')) == fixed,
          "grouped text " + grouped.toStdString() + " is not the fixed text " + fixed.toStdString(), input);
    const QString decimalsPattern = decimals > 0 ? QStringLiteral(".") + QString(decimals, QLatin1Char('0')) : QString();
    check(format::formatFloat(QStringLiteral("0") + decimalsPattern, value, brazil) == fixed,
          "display format 0" + decimalsPattern.toStdString() + " differs from fixed " + fixed.toStdString(), input);
    check(format::formatFloat(QStringLiteral("#,##0") + decimalsPattern, value, brazil) == grouped,
          "display format #,##0" + decimalsPattern.toStdString() + " differs from " + grouped.toStdString(),
          input);
    bool ok = false;
    const double readBack = QString(fixed).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    const double halfUnit = 0.5 * std::pow(10.0, -decimals);
    check(ok && std::fabs(readBack - value) <= halfUnit * (1 + 1e-9) + std::fabs(value) * 1e-15,
          "fixed text " + fixed.toStdString() + " is not " + hex(value) + " to " + std::to_string(decimals) +
              " decimals",
          input);
}

}  // namespace
}  // namespace zulka::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zulka;
    const std::string_view input = fuzz::text(data, size);
    if (input.empty()) return 0;
    const std::string_view rest = input.substr(1);
    switch (static_cast<unsigned char>(input[0]) % 4) {
        case 0:
            fuzz::decimalText(rest, input);
            break;
        case 1:
            fuzz::dateText(rest, input);
            break;
        case 2:
            fuzz::dayCount(fuzz::doubleFrom(rest), input);
            break;
        default:
            if (rest.size() >= 9) fuzz::numberText(fuzz::doubleFrom(rest), static_cast<unsigned char>(rest[8]) % 7, input);
            break;
    }
    return 0;
}
