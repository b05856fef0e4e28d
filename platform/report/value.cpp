#include "platform/report/value.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace zulka::report {

namespace {

QString dateTimeText(DateTime value) {
    const double wholeDays = std::floor(value.days);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(wholeDays));
    const auto msecs = static_cast<int>(std::llround((value.days - wholeDays) * 86'400'000.0));
    const QString dateText = date.toString(QStringLiteral("dd/MM/yyyy"));
    if (msecs == 0 || msecs >= 86'400'000) return dateText;
    return dateText + QLatin1Char(' ') + QTime::fromMSecsSinceStartOfDay(msecs).toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

double numericValue(const Value& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&value)) return *real;
    if (const auto* date = std::get_if<DateTime>(&value)) return date->days;
    return 0;
}

QString defaultText(const Value& value) {
    struct Visitor {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(std::int64_t integer) const { return QString::number(integer); }
        QString operator()(double real) const {
            return QLocale().toString(real, 'g', QLocale::FloatingPointShortest);
        }
        QString operator()(const QString& text) const { return text; }
        QString operator()(DateTime date) const { return dateTimeText(date); }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace zulka::report
