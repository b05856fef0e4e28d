#include "platform/report/value_formatter.h"

#include "platform/format/format_float.h"
#include "platform/report/date_format.h"

namespace zulka::report {

namespace {

// Numbers through the library's display formats, dates through the engine's date formats, and
// texts as they stand.
class StandardFormatter final : public ValueFormatter {
public:
    QString format(const Value& value, const QString& displayFormat) const override {
        if (displayFormat.isEmpty()) return defaultText(value);
        if (const auto* date = std::get_if<DateTime>(&value)) return formatDateTime(displayFormat, *date);
        if (std::holds_alternative<double>(value) || std::holds_alternative<std::int64_t>(value))
            return zulka::format::formatFloat(displayFormat, numericValue(value));
        return defaultText(value);
    }
};

}  // namespace

std::shared_ptr<const ValueFormatter> standardFormatter() {
    static const auto formatter = std::make_shared<const StandardFormatter>();
    return formatter;
}

}  // namespace zulka::report
