#include "platform/report/date_format.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <utility>

namespace zulka::report {

namespace {

// Plain calendar arithmetic: no time zone is involved, and none is looked up.
std::pair<QDate, QTime> split(DateTime value) {
    const double wholeDays = std::floor(value.days);
    auto msecs = std::llround((value.days - wholeDays) * 86'400'000.0);
    qint64 days = static_cast<qint64>(wholeDays);
    if (msecs >= 86'400'000) {
        ++days;
        msecs -= 86'400'000;
    }
    return {QDate(1899, 12, 30).addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs))};
}

QString padded(int number, qsizetype width) { return QStringLiteral("%1").arg(number, static_cast<int>(width), 10, QLatin1Char('0')); }

}  // namespace

QString formatDateTime(const QString& pattern, DateTime value) {
    const auto [date, time] = split(value);
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar letter = c.toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == letter) ++run;
        switch (letter.unicode()) {
            case 'd': out += padded(date.day(), run >= 2 ? 2 : 1); break;
            case 'm': out += padded(date.month(), run >= 2 ? 2 : 1); break;
            case 'y': out += run >= 3 ? padded(date.year(), 4) : padded(date.year() % 100, 2); break;
            case 'h': out += padded(time.hour(), run >= 2 ? 2 : 1); break;
            case 'n': out += padded(time.minute(), run >= 2 ? 2 : 1); break;
            case 's': out += padded(time.second(), run >= 2 ? 2 : 1); break;
            default: out += pattern.mid(i, run); break;
        }
        i += run;
    }
    return out;
}

}  // namespace zulka::report
