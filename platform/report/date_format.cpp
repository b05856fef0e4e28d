/*
 * Hands only the value's day count to the format layer.
 */
#include "platform/report/date_format.h"

#include "platform/format/date_time_format.h"

namespace zulka::report {

QString formatDateTime(const QString& pattern, DateTime value) { return format::formatDateTime(pattern, value.days); }

}  // namespace zulka::report
