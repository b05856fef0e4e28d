#pragma once
// Display formats of date-time values: "DD/MM/YYYY", "dd/mm/yy hh:nn", in any letter case.
//   d dd  day        m mm  month      yy yyyy  year
//   h hh  hour       n nn  minute     s ss     second
//   "x" 'x'  literal text; any other character is copied as it stands.
#include "platform/report/value.h"

namespace zulka::report {

QString formatDateTime(const QString& pattern, DateTime value);

}  // namespace zulka::report
