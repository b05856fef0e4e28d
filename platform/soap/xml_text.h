#pragma once

#include <string_view>

namespace zulka::soap {

// The text without the XML whitespace around it, as schema types collapse it.
inline std::string_view trimmedXmlText(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace zulka::soap
