#include "platform/report/value_formatter.h"

namespace zulka::report {

namespace {

class DefaultTextFormatter final : public ValueFormatter {
public:
    QString format(const Value& value, const QString&) const override { return defaultText(value); }
};

}  // namespace

std::shared_ptr<const ValueFormatter> standardFormatter() {
    static const auto formatter = std::make_shared<const DefaultTextFormatter>();
    return formatter;
}

}  // namespace zulka::report
