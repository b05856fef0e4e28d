/*
 * Checks text against the xs:decimal form and keeps it exactly as given after trimming, with no
 * conversion to a number on the way.
 */
#include "platform/soap/decimal.h"

#include "platform/soap/soap_error.h"
#include "platform/soap/xml_text.h"

namespace zulka::soap {

std::unique_ptr<DecimalHolder> DecimalHolder::parse(std::string_view text)
{
    const std::string_view value = trimmedXmlText(text);
    std::size_t pos = 0;
    if (pos < value.size() && (value[pos] == '+' || value[pos] == '-'))
        ++pos;
    std::size_t digits = 0;
    bool point = false;
    // An optional sign, then digits with at most one point anywhere: "-.5" and "5." pass, "."
    // fails for lack of digits, and "1.2.3" stops at the second point and fails.
    for (; pos < value.size(); ++pos) {
        if (value[pos] >= '0' && value[pos] <= '9')
            ++digits;
        else if (value[pos] == '.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0 || pos != value.size())
        throw SoapError("text that is not an xs:decimal");
    auto holder = std::make_unique<DecimalHolder>();
    holder->text_ = value;
    return holder;
}

std::unique_ptr<DecimalHolder> DecimalHolder::fromInteger(std::int64_t value)
{
    auto holder = std::make_unique<DecimalHolder>();
    // For example -42 is kept as "-42".
    holder->text_ = std::to_string(value);
    return holder;
}

}  // namespace zulka::soap
