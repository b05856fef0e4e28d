/*
 * DateTime is a day count, held as a double, from 30/12/1899, with the fraction as the time of
 * day. Dates go in through daysFromCivil minus kEpochOffset. They come out through parts, which
 * rounds to the millisecond and maps back with civilFromDays. Every formatter and datePart goes
 * through parts, so each one refuses an out-of-range count. Parsing accepts only dd/mm/yyyy,
 * optionally followed by hh:mm or hh:mm:ss.
 */
#include "platform/db/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace zulka::db {
namespace {

constexpr double kMillisecondsPerDay = 86'400'000.0;

// The widest day count taken either way: the server's own dates end within 2^31 days of the
// epoch, and beyond that the year no longer fits the calendar arithmetic. NaN (a numeric NaN
// read as a date) and infinities are refused as well, never converted.
constexpr double kMaxDayCount = 2'147'483'647.0;

void checkDayCount(double days) {
    if (std::fabs(days) <= kMaxDayCount) return;
    char text[32];
    // %g keeps the message short even for huge counts or NaN.
    std::snprintf(text, sizeof text, "%g", days);
    throw std::out_of_range(std::string("Date-time value out of range: ") + text + " days");
}

// Days between 1970-01-01 and the civil date (proleptic Gregorian), after H. Hinnant.
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Counting the year from March puts the leap day at its end, so January and February belong to
    // the year before.
    y -= m <= 2;
    // Floors the division for negative years so the era stays correct before year 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

constexpr void civilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}

// Works out to -25569, so fromDate(1970, 1, 1) gives 25569 and fromDate(1899, 12, 30) gives 0.
constexpr long long kEpochOffset = daysFromCivil(1899, 12, 30);  // 1899-12-30 relative to 1970

bool validDate(int year, int month, int day) {
    // Gregorian leap rule: 2000 is a leap year, 1900 is not.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Reads exactly `digits` digits with no sign or blank; pos moves only on success.
bool readNumber(std::string_view text, std::size_t& pos, std::size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    out = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += digits;
    return true;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

DateTime DateTime::fromDate(int year, int month, int day) {
    if (!validDate(year, month, day))
        throw std::invalid_argument("Invalid date " + std::to_string(day) + "/" + std::to_string(month) + "/" +
                                    std::to_string(year));
    return DateTime(static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month),
                                                      static_cast<unsigned>(day)) -
                                        kEpochOffset));
}

DateTime DateTime::fromDateTime(int year, int month, int day, int hour, int minute, double second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second >= 60)
        throw std::invalid_argument("Invalid time of day");
    const double date = fromDate(year, month, day).days();
    // 06:00 gives 21600 / 86400 = 0.25; for 29/12/1899 (day -1) the result is -1 - 0.25 = -1.25,
    // which parts splits back into day -1 at 06:00.
    const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before 30/12/1899 the whole part counts backwards but the fraction is still the time.
    return DateTime(date >= 0 ? date + fraction : date - fraction);
}

DateTime DateTime::now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    // Milliseconds come from the same instant as the broken-down local time, so they belong to its
    // second.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return fromDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec + static_cast<double>(millis) / 1000.0);
}

std::optional<DateTime> DateTime::parseDate(std::string_view text) {
    std::size_t pos = 0;
    int d = 0, m = 0, y = 0;
    // Fixed widths only: 05/03/2024 is read, while 5/3/2024 and trailing text are refused.
    if (!readNumber(text, pos, 2, d) || !expect(text, pos, '/') || !readNumber(text, pos, 2, m) ||
        !expect(text, pos, '/') || !readNumber(text, pos, 4, y) || pos != text.size() || !validDate(y, m, d))
        return std::nullopt;
    return fromDate(y, m, d);
}

std::optional<DateTime> DateTime::parseDateTime(std::string_view text) {
    // Ten characters or fewer are read as a bare date.
    if (text.size() <= 10) return parseDate(text);
    const auto date = parseDate(text.substr(0, 10));
    std::size_t pos = 10;
    int h = 0, mi = 0, s = 0;
    if (!date || !expect(text, pos, ' ') || !readNumber(text, pos, 2, h) || !expect(text, pos, ':') ||
        !readNumber(text, pos, 2, mi))
        return std::nullopt;
    // Seconds are optional: "05/03/2024 14:30" is read, but "05/03/2024 14:30:" is refused.
    if (pos < text.size() && (!expect(text, pos, ':') || !readNumber(text, pos, 2, s))) return std::nullopt;
    if (pos != text.size() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const Parts p = date->parts();
    return fromDateTime(p.year, p.month, p.day, h, mi, s);
}

DateTime::Parts DateTime::parts() const {
    checkDayCount(days_);
    // Split into whole days and the time of day, rounded to the millisecond.
    double whole = std::trunc(days_);
    // The fraction is taken as a magnitude: for -1.25, whole is -1 and the time is 0.25 of a day.
    double fraction = std::fabs(days_ - whole);
    long long millis = std::llround(fraction * kMillisecondsPerDay);
    // Rounding can reach a full day: 23:59:59.9996 becomes 86,400,000 ms. That carries into the
    // next day, one further from zero for a negative count.
    if (millis >= static_cast<long long>(kMillisecondsPerDay)) {
        millis = 0;
        whole += days_ >= 0 ? 1 : -1;
    }
    Parts p;
    // Adding kEpochOffset turns the count back into days from 1970 for civilFromDays, so 1.5 gives
    // 31/12/1899 12:00.
    civilFromDays(static_cast<long long>(whole) + kEpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(millis / 3'600'000);
    p.minute = static_cast<int>(millis / 60'000 % 60);
    p.second = static_cast<int>(millis / 1000 % 60);
    p.millisecond = static_cast<int>(millis % 1000);
    return p;
}

// Rebuilt from the rounded parts, so a time within half a millisecond of midnight moves to the
// next date.
DateTime DateTime::datePart() const {
    const Parts p = parts();
    return fromDate(p.year, p.month, p.day);
}

std::string DateTime::toDateString() const {
    const Parts p = parts();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", p.day, p.month, p.year);
    return buffer;
}

std::string DateTime::toString() const {
    const Parts p = parts();
    // Midnight, after rounding, prints as the date alone; milliseconds are never printed here.
    if (p.hour == 0 && p.minute == 0 && p.second == 0 && p.millisecond == 0) return toDateString();
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", p.day, p.month, p.year, p.hour,
                  p.minute, p.second);
    return buffer;
}

std::string DateTime::toIsoString() const {
    const Parts p = parts();
    char buffer[48];
    // Milliseconds appear only when non-zero, as in 2024-03-05 14:30:00.250.
    if (p.millisecond != 0)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day,
                      p.hour, p.minute, p.second, p.millisecond);
    else
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                      p.minute, p.second);
    return buffer;
}

}  // namespace zulka::db
