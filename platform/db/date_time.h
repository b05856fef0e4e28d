#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zulka::db {

// A date and time of day held as days since 30/12/1899 00:00, the time of day being the
// fraction. Whole days count backwards before that date; the fraction is always the time of
// day (so -1.25 is 29/12/1899 06:00), which keeps the value ordered like the calendar.
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double days) : days_(days) {}

    // Throws std::invalid_argument for a date that does not exist (31/02, month 13, ...).
    static DateTime fromDate(int year, int month, int day);
    static DateTime fromDateTime(int year, int month, int day, int hour, int minute, double second);
    // The workstation's local date and time.
    static DateTime now();

    // "dd/mm/yyyy"; std::nullopt for anything else (letters, a date that does not exist).
    static std::optional<DateTime> parseDate(std::string_view text);
    // "dd/mm/yyyy" optionally followed by " hh:mm" or " hh:mm:ss".
    static std::optional<DateTime> parseDateTime(std::string_view text);

    constexpr double days() const { return days_; }

    struct Parts {
        int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0, millisecond = 0;
    };
    // Throws std::out_of_range for NaN, an infinity or a day count more than 2^31 - 1 days from
    // 30/12/1899; every conversion to text goes through here.
    Parts parts() const;
    DateTime datePart() const;  // the same day at 00:00

    std::string toDateString() const;  // "dd/mm/yyyy"
    // "dd/mm/yyyy", followed by " hh:mm:ss" when the time of day is not midnight.
    std::string toString() const;
    // "yyyy-mm-dd hh:mm:ss[.fff]", the form the database server reads whatever its date style.
    std::string toIsoString() const;

    friend constexpr bool operator==(DateTime a, DateTime b) = default;
    friend constexpr auto operator<=>(DateTime a, DateTime b) = default;

private:
    double days_ = 0.0;
};

}  // namespace zulka::db
