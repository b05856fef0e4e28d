/*
 * Keeps the short date format in two notations, the one it was set in and Qt's, inside one
 * function-local static. setShortDateFormat validates and converts the format before storing both
 * together, so the two never disagree. dateToText and textToDate use only the Qt form.
 */
#include "platform/format/short_date_format.h"

#include <QRegularExpression>

#include <stdexcept>

namespace zulka::format {
namespace {

struct ShortDate {
    QString format = "dd/mm/yyyy";
    QString qtFormat = "dd/MM/yyyy";
};

ShortDate& current() {
    static ShortDate setting;
    return setting;
}

// "dd/mm/yyyy" in Qt's notation, where months are capital M.
QString toQtFormat(const QString& format) {
    // Fields d, dd, m, mm, yy or yyyy, separated by runs with no d, m or y, and each of day, month
    // and year present: "d-m-yy" passes, but "ddd/mm/yyyy" and "dd/mm" throw.
    static const QRegularExpression valid("^(d{1,2}|m{1,2}|y{2}|y{4})([^dmy]+(d{1,2}|m{1,2}|y{2}|y{4}))*$");
    const QString lower = format.toLower();
    if (!valid.match(lower).hasMatch() || !lower.contains('d') || !lower.contains('m') || !lower.contains('y'))
        throw std::invalid_argument("not a short date format: " + format.toStdString());
    QString qt = lower;
    qt.replace('m', 'M');
    return qt;
}

}  // namespace

QString shortDateFormat() {
    return current().format;
}

void setShortDateFormat(const QString& format) {
    const QString qt = toQtFormat(format);
    // The format is stored in its original case; only the Qt form is lowercased.
    current() = {format, qt};
}

QString dateToText(QDate date) {
    // An invalid date gives empty text.
    return date.isValid() ? date.toString(current().qtFormat) : QString();
}

std::optional<QDate> textToDate(const QString& text) {
    const QDate date = QDate::fromString(text.trimmed(), current().qtFormat);
    if (!date.isValid()) return std::nullopt;
    return date;
}

}  // namespace zulka::format
