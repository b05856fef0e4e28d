/*
 * Parses and builds the bracketed Key="value" lists that registrations carry, and fills a
 * namespace placeholder into SOAP-action patterns. Parsing is strict: entries are separated by
 * exactly a comma and one space, and a value ends at the first double quote after its opening one,
 * so it cannot hold a quote.
 */
#include "platform/soap/attribute_list.h"

#include "platform/soap/soap_error.h"

namespace zulka::soap {

AttributeList AttributeList::parse(std::string_view text)
{
    AttributeList list;
    if (text.empty())
        return list;
    const auto fail = [&] { throw SoapError("invalid attribute list " + std::string(text)); };
    if (text.front() != '[' || text.back() != ']')
        fail();
    std::string_view rest = text.substr(1, text.size() - 2);
    while (!rest.empty()) {
        // The key is everything before the first `="`, and an empty key fails.
        const auto equals = rest.find("=\"");
        if (equals == std::string_view::npos || equals == 0)
            fail();
        const auto close = rest.find('"', equals + 2);
        if (close == std::string_view::npos)
            fail();
        // Duplicate keys are all kept, and value returns the first match.
        list.entries_.emplace_back(std::string(rest.substr(0, equals)),
                                   std::string(rest.substr(equals + 2, close - equals - 2)));
        rest.remove_prefix(close + 1);
        if (rest.empty())
            break;
        // A separator without its space, as in `[A="1",B="2"]`, fails here.
        if (rest.substr(0, 2) != ", ")
            fail();
        rest.remove_prefix(2);
    }
    return list;
}

std::optional<std::string> AttributeList::value(std::string_view key) const
{
    for (const auto& [name, value] : entries_) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

std::string paramAttributes(std::string_view namespaceUri, std::string_view itemName)
{
    std::string list;
    if (!namespaceUri.empty())
        list += "Namespace=\"" + std::string(namespaceUri) + "\"";
    if (!itemName.empty())
        list += (list.empty() ? "" : ", ") + std::string("ArrayItemName=\"") + std::string(itemName) + "\"";
    // For example ("urn:x", "") gives `[Namespace="urn:x"]`, and two empty arguments give an empty
    // string rather than "[]".
    return list.empty() ? list : "[" + list + "]";
}

std::string actionPattern(std::string_view pattern, std::string_view namespaceUri)
{
    static constexpr std::string_view placeholder = "{namespace}";
    std::string action(pattern);
    // Only the first placeholder is replaced; a pattern without one is returned unchanged.
    if (const auto at = action.find(placeholder); at != std::string::npos)
        action.replace(at, placeholder.size(), namespaceUri);
    return action;
}

}  // namespace zulka::soap
