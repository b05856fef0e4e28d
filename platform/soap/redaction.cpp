#include "platform/soap/redaction.h"

#include <array>

namespace zulka::soap {
namespace {

constexpr std::array<std::string_view, 3> secretElements = {"senha", "Senha", "pHashAut"};

bool isSecret(std::string_view qualifiedName)
{
    const auto colon = qualifiedName.find(':');
    const auto local =
        colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
    for (const auto secret : secretElements) {
        if (local == secret)
            return true;
    }
    return false;
}

}  // namespace

std::string redactedForLog(std::string_view body)
{
    std::string out;
    out.reserve(body.size());
    std::size_t pos = 0;
    while (pos < body.size()) {
        const auto open = body.find('<', pos);
        if (open == std::string_view::npos)
            break;
        const auto nameEnd = body.find_first_of(" \t\r\n/>", open + 1);
        const auto tagEnd = body.find('>', open);
        if (nameEnd == std::string_view::npos || tagEnd == std::string_view::npos)
            break;
        const auto name = body.substr(open + 1, nameEnd - open - 1);
        out.append(body.substr(pos, tagEnd + 1 - pos));
        pos = tagEnd + 1;
        if (name.empty() || name.front() == '/' || body[tagEnd - 1] == '/' || !isSecret(name))
            continue;
        // Skip everything up to this element's end tag, nested markup included.
        const std::string closing = "</" + std::string(name);
        auto end = body.find(closing, pos);
        while (end != std::string_view::npos && end + closing.size() < body.size() &&
               body[end + closing.size()] != '>' && body[end + closing.size()] != ' ')
            end = body.find(closing, end + 1);
        if (end == std::string_view::npos) {
            out += "***";
            return out;
        }
        out += "***";
        pos = end;
    }
    out.append(body.substr(pos));
    return out;
}

std::string redactedFieldsForLog(std::string_view pathOrForm)
{
    const auto query = pathOrForm.find('?');
    std::size_t pos = query == std::string_view::npos ? 0 : query + 1;
    std::string out(pathOrForm.substr(0, pos));
    while (pos <= pathOrForm.size()) {
        auto end = pathOrForm.find('&', pos);
        if (end == std::string_view::npos)
            end = pathOrForm.size();
        const auto field = pathOrForm.substr(pos, end - pos);
        const auto equals = field.find('=');
        if (equals != std::string_view::npos && isSecret(field.substr(0, equals)))
            out.append(field.substr(0, equals + 1)).append("***");
        else
            out.append(field);
        if (end < pathOrForm.size())
            out += '&';
        pos = end + 1;
    }
    return out;
}

}  // namespace zulka::soap
