#pragma once
// Display formats of date-time values ("DD/MM/YYYY", "dd/mm/yy hh:nn", "dddd, d 'de' mmmm"): the
// format layer's date-time formats over the value's day count; the letters are listed there.
#include "platform/report/value.h"

namespace zulka::report {

QString formatDateTime(const QString& pattern, DateTime value);

}  // namespace zulka::report
