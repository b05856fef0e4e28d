/*
 * Masks password values in XML bodies and in query or form strings before they are logged, by
 * scanning the text rather than parsing it. redactedForLog walks tag by tag: tagEndOf finds each
 * tag's end outside quoted values, redactedTag masks secret attribute values, and when a start tag
 * names a secret element, endTagOf finds its matching end tag so the content between them becomes
 * "***". isSecret is the single rule for what counts as a password, shared by both entry points.
 */
#include "platform/soap/redaction.h"

#include <cctype>

namespace zulka::soap {
namespace {

constexpr std::string_view masked = "***";
constexpr std::string_view nameEnds = " \t\r\n/>";

bool isSecret(std::string_view qualifiedName)
{
    // The namespace prefix is dropped before matching: "ns:SenhaCertificado" is tested as
    // "senhacertificado", which contains "senha".
    const auto colon = qualifiedName.find(':');
    const auto local = colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
    std::string lower(local);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "phashaut" must match exactly, so "pHashAut" is secret but "pHashAutX" is not.
    return lower.find("senha") != std::string::npos || lower.find("password") != std::string::npos ||
           lower == "phashaut";
}

// Where the tag opened at `open` ends ('>' outside quoted attribute values), or npos.
std::size_t tagEndOf(std::string_view body, std::size_t open)
{
    // quote holds the opening quote character, so the '>' in a="x>y" does not end the tag and a
    // quote of the other kind inside a value is ignored.
    char quote = 0;
    for (std::size_t at = open + 1; at < body.size(); ++at) {
        const char c = body[at];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at;
        }
    }
    return std::string_view::npos;
}

// A start tag with the values of its password attributes masked.
std::string redactedTag(std::string_view tag)
{
    std::string out;
    std::size_t at = 0;
    // Each round handles one attribute: text from at through the opening quote is copied as is,
    // then the value or the mask, so `<a Senha="x" id="1">` becomes `<a Senha="***" id="1">`.
    while (at < tag.size()) {
        const auto equals = tag.find('=', at);
        if (equals == std::string_view::npos)
            break;
        auto quote = tag.find_first_of("\"'", equals);
        if (quote == std::string_view::npos)
            break;
        const auto close = tag.find(tag[quote], quote + 1);
        if (close == std::string_view::npos)
            break;
        // The name is found by walking back from '=' past spaces and then over non-spaces, so
        // `Senha = "1"` still yields "Senha".
        auto nameEnd = equals;
        while (nameEnd > at && std::isspace(static_cast<unsigned char>(tag[nameEnd - 1])))
            --nameEnd;
        auto nameStart = nameEnd;
        while (nameStart > at && !std::isspace(static_cast<unsigned char>(tag[nameStart - 1])))
            --nameStart;
        out.append(tag.substr(at, quote + 1 - at));
        if (isSecret(tag.substr(nameStart, nameEnd - nameStart)))
            out.append(masked);
        else
            out.append(tag.substr(quote + 1, close - quote - 1));
        // at stops on the closing quote, which the next round or the final append copies.
        at = close;
    }
    out.append(tag.substr(at));
    return out;
}

// Where the element named `name`, whose start tag ends before `from`, is closed: the position of
// its end tag, counting elements of the same name nested in it; npos when it is never closed.
std::size_t endTagOf(std::string_view body, std::string_view name, std::size_t from)
{
    // depth counts open elements of this name, starting at 1 for the one already opened.
    int depth = 1;
    for (auto at = body.find('<', from); at != std::string_view::npos; at = body.find('<', at + 1)) {
        const bool closing = at + 1 < body.size() && body[at + 1] == '/';
        const auto nameStart = at + (closing ? 2 : 1);
        // The name must be followed by a space, '/' or '>', so `<SenhaX>` does not count as
        // `<Senha>`.
        if (body.compare(nameStart, name.size(), name) != 0 || nameStart + name.size() >= body.size() ||
            nameEnds.find(body[nameStart + name.size()]) == std::string_view::npos)
            continue;
        const auto end = tagEndOf(body, at);
        if (end == std::string_view::npos)
            return std::string_view::npos;
        if (closing && --depth == 0)
            return at;
        // A self-closing start tag opens nothing; in `<Senha><Senha>a</Senha></Senha>` depth goes
        // 2, 1, 0 and the second end tag is returned.
        if (!closing && body[end - 1] != '/')
            ++depth;
    }
    return std::string_view::npos;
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
        const auto tagEnd = tagEndOf(body, open);
        if (tagEnd == std::string_view::npos)
            break;
        // Text between tags is copied unchanged.
        out.append(body.substr(pos, open - pos));
        const auto tag = body.substr(open, tagEnd + 1 - open);
        out.append(redactedTag(tag));
        pos = tagEnd + 1;
        // The name ends at the first space, '/' or '>', so an end tag gives an empty name; end
        // tags, comments, declarations, self-closing tags and non-secret names are passed over.
        const auto name = tag.substr(1, tag.find_first_of(nameEnds, 1) - 1);
        if (name.empty() || name.front() == '/' || name.front() == '!' || name.front() == '?' ||
            body[tagEnd - 1] == '/' || !isSecret(name))
            continue;
        // The whole content becomes one "***" and scanning resumes at the end tag, which is then
        // copied like any other tag; without an end tag, nothing after the start tag is written.
        const auto end = endTagOf(body, name, pos);
        out.append(masked);
        if (end == std::string_view::npos)
            return out;
        pos = end;
    }
    // What is left is text, or a tag that never ends and may hold a password attribute.
    const auto rest = body.substr(pos);
    // Leftover text is kept; if it holds a '<', only text up to that '<' is kept, followed by the
    // mask: "ok<Senha x" gives "ok<***".
    out.append(rest.find('<') == std::string_view::npos ? rest : rest.substr(0, rest.find('<') + 1));
    if (rest.find('<') != std::string_view::npos)
        out.append(masked);
    return out;
}

std::string redactedFieldsForLog(std::string_view pathOrForm)
{
    const auto query = pathOrForm.find('?');
    // Everything up to and including '?' is copied as is; without '?' the whole string is treated
    // as a form body.
    std::size_t pos = query == std::string_view::npos ? 0 : query + 1;
    std::string out(pathOrForm.substr(0, pos));
    // The <= bound also handles an empty field after a trailing '&', so "a=1&" comes back
    // unchanged.
    while (pos <= pathOrForm.size()) {
        auto end = pathOrForm.find('&', pos);
        if (end == std::string_view::npos)
            end = pathOrForm.size();
        const auto field = pathOrForm.substr(pos, end - pos);
        const auto equals = field.find('=');
        // The name is the text before the first '=': "/svc?user=a&pPassword=b" gives
        // "/svc?user=a&pPassword=***".
        if (equals != std::string_view::npos && isSecret(field.substr(0, equals)))
            out.append(field.substr(0, equals + 1)).append(masked);
        else
            out.append(field);
        // '&' is written back only between fields, matching the input's separators.
        if (end < pathOrForm.size())
            out += '&';
        pos = end + 1;
    }
    return out;
}

}  // namespace zulka::soap
