#include "platform/report/date_format.h"

#include <QDateTime>

#include <cmath>

namespace zulka::report {

namespace {

QDateTime toQDateTime(DateTime value) {
    const double wholeDays = std::floor(value.days);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(wholeDays));
    const auto msecs = std::llround((value.days - wholeDays) * 86'400'000.0);
    return QDateTime(date, QTime(0, 0)).addMSecs(msecs);
}

QString padded(int number, qsizetype width) { return QStringLiteral("%1").arg(number, static_cast<int>(width), 10, QLatin1Char('0')); }

}  // namespace

QString formatDateTime(const QString& pattern, DateTime value) {
    const QDateTime moment = toQDateTime(value);
    const QDate date = moment.date();
    const QTime time = moment.time();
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
