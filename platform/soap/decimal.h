#pragma once

#include "platform/soap/remotable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zulka::soap {

// An xs:decimal kept exactly as its digits: it never passes through a binary floating point
// type, so any number of significant digits survives a round trip.
class DecimalHolder : public TRemotable {
public:
    DecimalHolder() = default;
    // Throws SoapError for text that is not an xs:decimal.
    static std::unique_ptr<DecimalHolder> parse(std::string_view text);
    static std::unique_ptr<DecimalHolder> fromInteger(std::int64_t value);

    const std::string& toString() const noexcept { return text_; }
    bool operator==(const DecimalHolder& other) const noexcept { return text_ == other.text_; }

private:
    std::string text_ = "0";
};

}  // namespace zulka::soap
