/*
 * Turns a day count into a date and time and writes it through a display pattern. splitDays breaks
 * the double into whole days from 30/12/1899 and the millisecond of the day. Formatter then walks
 * the pattern once, left to right, copying quoted literals and replacing each run of one specifier
 * letter with a field. Day and month names come from a DateNames value; the library-wide one lives
 * in a function-local static that current() reads and setCurrent overwrites. "ddddd" and "dddddd"
 * start a nested Formatter on the short date format or on the names' long date format.
 */
#include "platform/format/date_time_format.h"

#include <cmath>
#include <stdexcept>

#include "platform/format/short_date_format.h"

namespace zulka::format {

namespace {

// 24 × 60 × 60 × 1000.
constexpr qint64 kMillisecondsPerDay = 86'400'000;
// The widest day count taken either way, as in the database layer: the server's dates end
// within 2^31 days of the epoch, and beyond that the calendar arithmetic would overflow.
constexpr double kMaxDayCount = 2'147'483'647.0;

// Built with the Portuguese names on first use; setCurrent assigns through this reference, so
// every later formatDateTime call that takes the default names sees the change.
DateNames& currentNames() {
    static DateNames names = DateNames::portuguese();
    return names;
}

// Left-pads with zeros to the width but never truncates: padded(7, 2) is "07" and padded(2024, 2)
// stays "2024".
QString padded(int number, int width) {
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// mid clips at the end of the pattern, so a remainder shorter than the text simply fails to match.
bool startsWithAt(const QString& pattern, qsizetype at, QLatin1StringView text) {
    return pattern.mid(at, text.size()).compare(text, Qt::CaseInsensitive) == 0;
}

// Whether the format asks for the 12-hour clock anywhere outside its literals.
bool usesTwelveHours(const QString& pattern) {
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // Quoted text is skipped so an "am/pm" inside a literal does not switch the clock; an
        // unclosed quote hides the rest of the pattern.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = pattern.indexOf(c, i + 1);
            if (end < 0) return false;
            i = end;
        } else if (startsWithAt(pattern, i, QLatin1StringView("am/pm")) ||
                   startsWithAt(pattern, i, QLatin1StringView("a/p")) ||
                   startsWithAt(pattern, i, QLatin1StringView("ampm"))) {
            return true;
        }
    }
    return false;
}

// Keeps references to the pattern and the names, so both must outlive run(); the position and
// output are never reset, so each instance is run once.
class Formatter {
public:
    Formatter(const QString& pattern, DateTimeParts parts, const DateNames& names)
        : pattern_(pattern), parts_(parts), names_(names), twelveHours_(usesTwelveHours(pattern)) {}

    QString run() {
        while (i_ < pattern_.size()) step();
        return out_;
    }

private:
    // Consumes one token per call: a quoted literal, a half-of-day marker, or a run of one letter
    // compared without case, so "DDd" is a single run of 3.
    void step() {
        const QChar c = pattern_[i_];
        // An unclosed quote copies everything after it; i_ then passes the end and run() stops.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = pattern_.indexOf(c, i_ + 1);
            const qsizetype stop = end < 0 ? pattern_.size() : end;
            out_ += pattern_.mid(i_ + 1, stop - i_ - 1);
            i_ = stop + 1;
            return;
        }
        const char letter = c.toLower().toLatin1();
        // A letter 'a' that starts none of the markers falls through and is copied as an ordinary
        // run.
        if (letter == 'a' && halfOfDay()) return;
        qsizetype run = 1;
        while (i_ + run < pattern_.size() && pattern_[i_ + run].toLower() == c.toLower()) ++run;
        const QDate& date = parts_.date;
        const QTime& time = parts_.time;
        // lastSpecifier_ survives separators and literals, so in "hh:mm" the ':' is skipped and
        // "mm" becomes minutes; "mmm" after an hour is still a month name.
        const bool minutes = letter == 'm' && lastSpecifier_ == 'h' && run <= 2;
        switch (minutes ? 'n' : letter) {
            case 'd':
                out_ += day(run);
                break;
            case 'm':
                out_ += run <= 2
                            ? padded(date.month(), static_cast<int>(run))
                            : (run == 3 ? names_.shortMonths : names_.longMonths).value(date.month() - 1);
                break;
            case 'y':
                // One or two y give the year modulo 100 (2024 gives "24"); three or more give four
                // digits.
                out_ += run <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
                break;
            case 'h':
                // (hour + 11) % 12 + 1 maps 0 to 12, 12 to 12 and 13 to 1.
                out_ += padded(twelveHours_ ? (time.hour() + 11) % 12 + 1 : time.hour(), run >= 2 ? 2 : 1);
                break;
            case 'n':
                out_ += padded(time.minute(), run >= 2 ? 2 : 1);
                break;
            case 's':
                out_ += padded(time.second(), run >= 2 ? 2 : 1);
                break;
            case 'z':
                // Runs of one or two z give the milliseconds unpadded; three or more pad to three
                // digits.
                out_ += padded(time.msec(), run >= 3 ? 3 : 1);
                break;
            default:
                out_ += pattern_.mid(i_, run);
                break;
        }
        // Only field letters update lastSpecifier_. Minutes record 'n', so after "hh:mm" a further
        // "mm" reads as a month.
        if (QByteArrayView("dmyhnsz").contains(letter)) lastSpecifier_ = minutes ? 'n' : letter;
        i_ += run;
    }

    QString day(qsizetype run) const {
        const QDate& date = parts_.date;
        // QDate numbers Monday 1 to Sunday 7; modulo 7 puts Sunday at 0, matching the name lists.
        const auto weekDay = date.dayOfWeek() % 7;  // Sunday first
        switch (run) {
            case 1:
            case 2:
                return padded(date.day(), static_cast<int>(run));
            case 3:
                return names_.shortDays.value(weekDay);
            case 4:
                return names_.longDays.value(weekDay);
            case 5:
                // The nested Formatter starts with its own position and lastSpecifier_; the
                // temporary pattern lives until run() returns at the end of this expression.
                return Formatter(shortDateFormat(), parts_, names_).run();
            default:
                return Formatter(names_.longDateFormat, parts_, names_).run();
        }
    }

    // "am/pm", "a/p" and "ampm" at the current position; false when it holds none of them.
    bool halfOfDay() {
        const bool morning = parts_.time.hour() < 12;
        if (startsWithAt(pattern_, i_, QLatin1StringView("am/pm"))) {
            // Copies "am" or "pm" from the pattern itself, keeping the letter case written:
            // "AM/PM" at 15:00 gives "PM".
            out_ += pattern_.mid(morning ? i_ : i_ + 3, 2);
            i_ += 5;
        } else if (startsWithAt(pattern_, i_, QLatin1StringView("a/p"))) {
            out_ += pattern_[morning ? i_ : i_ + 2];
            i_ += 3;
        } else if (startsWithAt(pattern_, i_, QLatin1StringView("ampm"))) {
            out_ += morning ? names_.am : names_.pm;
            i_ += 4;
        } else {
            return false;
        }
        return true;
    }

    const QString& pattern_;
    const DateTimeParts parts_;
    const DateNames& names_;
    const bool twelveHours_;
    qsizetype i_ = 0;
    char lastSpecifier_ = 0;
    QString out_;
};

}  // namespace

// Written as a negated comparison so NaN, which fails every comparison, is rejected too.
DateTimeParts splitDays(double days) {
    if (!(std::fabs(days) <= kMaxDayCount))
        throw std::out_of_range("Date-time value out of range: " + QString::number(days).toStdString() +
                                " days");
    // trunc goes toward zero, so for -1.25 the whole part is -1 and 0.25 of a day becomes 06:00 on
    // 29/12/1899.
    double whole = std::trunc(days);
    qint64 milliseconds = std::llround(std::fabs(days - whole) * static_cast<double>(kMillisecondsPerDay));
    // A fraction that rounds to a full day moves to the next whole day away from the epoch at
    // 00:00: 0.9999999999 gives 31/12/1899 00:00, and -1.9999999999 gives 28/12/1899 00:00.
    if (milliseconds >= kMillisecondsPerDay) {
        milliseconds = 0;
        whole += days >= 0 ? 1 : -1;
    }
    return {QDate(1899, 12, 30).addDays(static_cast<qint64>(whole)),
            QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds))};
}

// Day lists start on Sunday and month lists on January, the order day() and the month case index
// into.
DateNames DateNames::portuguese() {
    return {
        {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"},
        {"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira", "sexta-feira", "sábado"},
        {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"},
        {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro",
         "novembro", "dezembro"},
        "AM",
        "PM",
        "dddd, d 'de' mmmm 'de' yyyy",
    };
}

const DateNames& DateNames::current() { return currentNames(); }

void DateNames::setCurrent(const DateNames& names) { currentNames() = names; }

// splitDays throws std::out_of_range before any formatting when the day count is out of range.
QString formatDateTime(const QString& pattern, double days, const DateNames& names) {
    return Formatter(pattern, splitDays(days), names).run();
}

}  // namespace zulka::format
