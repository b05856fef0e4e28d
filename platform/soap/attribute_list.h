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

// The attribute list of a parameter: its content's namespace and array item name, each only
// when given.
std::string paramAttributes(std::string_view namespaceUri, std::string_view itemName);

// A SOAP-action pattern with "{namespace}" replaced by the interface's namespace URI, which is a
// setting and so unknown when the description is written.
std::string actionPattern(std::string_view pattern, std::string_view namespaceUri);

}  // namespace zulka::soap
