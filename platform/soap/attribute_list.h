#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zulka::soap {

// A registration attribute list: `[Key="value", Other="value"]`, or empty.
class AttributeList {
public:
    // Throws SoapError when the text is not such a list.
    static AttributeList parse(std::string_view text);

    std::optional<std::string> value(std::string_view key) const;

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace zulka::soap
