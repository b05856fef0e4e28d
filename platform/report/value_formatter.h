#pragma once
// Turns a field value and its display format ("#,##0.000", "DD/MM/YYYY") into the text printed.
// The report engine only calls this interface; the format rules live in the format layer.
#include "platform/report/value.h"

#include <memory>

namespace zulka::report {

class ValueFormatter {
public:
    virtual ~ValueFormatter() = default;
    // An empty display format gives the value's default text.
    virtual QString format(const Value& value, const QString& displayFormat) const = 0;
};

// The formatter a report uses unless it is given another.
std::shared_ptr<const ValueFormatter> standardFormatter();

}  // namespace zulka::report
