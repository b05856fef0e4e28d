#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace zulka::format {

// The library's short date format: how every date is written and read where no format of its
// own is given (search values, date edits, date-to-text conversions). The start-up sets it to
// "dd/mm/yyyy" whatever the workstation's regional settings say.
QString shortDateFormat();  // in the notation it was set in: "dd/mm/yyyy"
// Accepts d, dd, m, mm, yy, yyyy and any separator; throws std::invalid_argument otherwise.
void setShortDateFormat(const QString& format);

QString dateToText(QDate date);
// The date `text` spells in the short format; nothing for text that is no such date.
std::optional<QDate> textToDate(const QString& text);

}  // namespace zulka::format
