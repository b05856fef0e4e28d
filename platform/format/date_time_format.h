#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace zulka::format {

// A date-time as the library holds it: days since 30/12/1899 00:00, the time of day as the
// fraction. Before that date the whole days count backwards and the fraction is still the time of
// day, as the database layer reads and writes it: -1.25 is 29/12/1899 06:00.
struct DateTimeParts {
    QDate date;
    QTime time;  // rounded to the millisecond
};
// Throws std::out_of_range for NaN, an infinity or more than 2^31 - 1 days either way, which
// would otherwise convert with undefined behaviour; formatDateTime passes that on.
DateTimeParts splitDays(double days);

// Day and month names and the long date format the date-time formats write. The library runs with
// the Portuguese ones whatever the workstation's regional settings, as it does with separators.
struct DateNames {
    QStringList shortDays;  // Sunday first
    QStringList longDays;
    QStringList shortMonths;  // January first
    QStringList longMonths;
    QString am, pm;          // for "ampm"
    QString longDateFormat;  // for "dddddd"

    static DateNames portuguese();
    static const DateNames& current();
    static void setCurrent(const DateNames& names);
};

// Formats a date-time with a display format such as "dd/mm/yyyy hh:nn", in any letter case:
//   d dd  day of the month      ddd dddd  day name         ddddd  short date   dddddd  long date
//   m mm  month                 mmm mmmm  month name       yy yyyy  year
//   h hh  hour    n nn  minute  s ss  second    z zzz  millisecond
//   m or mm right after h or hh (blanks, separators and literals between them allowed): minutes
//   am/pm a/p ampm  the 12-hour clock for every hour in the format, and the half of the day
//                   ("am/pm" and "a/p" in the letter case written, "ampm" as the names give it)
//   "x" 'x'  literal text; any other character is copied as it stands.
QString formatDateTime(const QString& pattern, double days, const DateNames& names = DateNames::current());

}  // namespace zulka::format
