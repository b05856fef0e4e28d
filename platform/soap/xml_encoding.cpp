/*
 * Turns a document's bytes into UTF-8 before parsing, and supplies the UTF-8 encoder the
 * conversions use. documentAsUtf8 chooses the encoding from a byte-order mark first, then from the
 * first bytes of a UTF-16 declaration, and last from the encoding that declaredEncoding finds in
 * an ASCII-compatible declaration. UTF-8 and US-ASCII text comes back as a view of the input.
 * UTF-16 and ISO-8859-1 text is converted into the caller's storage, which the returned view
 * points into, so storage must outlive the view.
 */
#include "platform/soap/xml_encoding.h"

#include "platform/soap/soap_error.h"

#include <algorithm>
#include <cctype>

namespace zulka::soap {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The encoding named by the XML declaration at the start of an ASCII-compatible text, lower
// case; empty when there is no declaration or it names none.
std::string declaredEncoding(std::string_view text)
{
    // Requires <?xml followed by a blank, so <?xml-stylesheet is not a declaration. Without a
    // closing ?> the declaration counts as empty and no encoding is found. For <?xml version='1.0'
    // encoding='UTF-8'?> the result is utf-8.
    if (text.size() < 6 || text.substr(0, 5) != "<?xml" || !isBlank(text[5]))
        return {};
    const auto end = text.find("?>");
    const std::string_view declaration = text.substr(0, end == std::string_view::npos ? 0 : end);
    auto at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return {};
    at += 8;
    while (at < declaration.size() && isBlank(declaration[at]))
        ++at;
    if (at >= declaration.size() || declaration[at] != '=')
        return {};
    ++at;
    while (at < declaration.size() && isBlank(declaration[at]))
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    const auto close = declaration.find(declaration[at], at + 1);
    if (close == std::string_view::npos)
        return {};
    std::string name(declaration.substr(at + 1, close - at - 1));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

bool isUtf8Name(const std::string& name)
{
    return name.empty() || name == "utf-8" || name == "utf8";
}

bool isUtf16Name(const std::string& name)
{
    return name == "utf-16" || name == "utf-16le" || name == "utf-16be" || name == "utf16";
}

bool isLatin1Name(const std::string& name)
{
    return name == "iso-8859-1" || name == "iso8859-1" || name == "iso_8859-1" ||
           name == "latin1" || name == "l1" || name == "iso-ir-100" || name == "cp819";
}

std::string_view fromUtf16(std::string_view text, bool bigEndian, std::string& storage)
{
    if (text.size() % 2 != 0)
        throw SoapError("malformed XML: UTF-16 text of an odd number of bytes");
    storage.clear();
    storage.reserve(text.size() / 2 * 3 / 2);
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(text[i]);
        const auto second = static_cast<unsigned char>(text[i + 1]);
        return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    for (std::size_t i = 0; i < text.size(); i += 2) {
        char32_t code = unit(i);
        // A high surrogate must be followed by a low one. For example, D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = U+1F600. A lone low surrogate, or a high one in the last unit,
        // throws.
        if (code >= 0xD800 && code <= 0xDBFF) {
            const char32_t low = i + 2 < text.size() ? unit(i + 2) : 0;
            if (low < 0xDC00 || low > 0xDFFF)
                throw SoapError("malformed XML: unpaired surrogate in UTF-16 text");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            throw SoapError("malformed XML: unpaired surrogate in UTF-16 text");
        }
        appendUtf8(storage, code);
    }
    // The declaration can only be checked after conversion, because the UTF-16 bytes cannot be
    // searched as ASCII. It may name UTF-16 or nothing.
    const std::string declared = declaredEncoding(storage);
    if (!declared.empty() && !isUtf16Name(declared))
        throw SoapError("malformed XML: the declared encoding contradicts the UTF-16 text");
    return storage;
}

}  // namespace

// Writes one to four bytes and returns the position after them, so out needs room for four. For
// example, U+00E9 becomes 0xC0 | 0xE9 >> 6 = C3 and 0x80 | (0xE9 & 0x3F) = A9.
char* writeUtf8(char* out, char32_t code) noexcept
{
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | code >> 6);
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | code >> 12);
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | code >> 18);
        *out++ = static_cast<char>(0x80 | (code >> 12 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

void appendUtf8(std::string& out, char32_t code)
{
    char buffer[4];
    out.append(buffer, static_cast<std::size_t>(writeUtf8(buffer, code) - buffer));
}

std::string_view documentAsUtf8(std::string_view text, std::string& storage)
{
    const auto startsWith = [&](std::initializer_list<unsigned char> bytes) {
        if (text.size() < bytes.size())
            return false;
        std::size_t i = 0;
        for (const unsigned char b : bytes) {
            if (static_cast<unsigned char>(text[i++]) != b)
                return false;
        }
        return true;
    };
    // The UTF-8 mark is dropped from the view, and a declaration after it may only name UTF-8 or
    // nothing.
    if (startsWith({0xEF, 0xBB, 0xBF})) {
        text.remove_prefix(3);
        if (!isUtf8Name(declaredEncoding(text)))
            throw SoapError("malformed XML: the declared encoding contradicts the UTF-8 byte-order mark");
        return text;
    }
    if (startsWith({0xFF, 0xFE}))
        return fromUtf16(text.substr(2), false, storage);
    if (startsWith({0xFE, 0xFF}))
        return fromUtf16(text.substr(2), true, storage);
    // Without a mark, the characters <? read as 16-bit units show the byte order. 3C 00 3F 00 is
    // little-endian and 00 3C 00 3F is big-endian. These bytes are kept, because they are the
    // declaration itself.
    if (startsWith({'<', 0, '?', 0}))
        return fromUtf16(text, false, storage);
    if (startsWith({0, '<', 0, '?'}))
        return fromUtf16(text, true, storage);

    // From here the text is read as ASCII-compatible. No declaration, or one that names no
    // encoding, counts as UTF-8.
    const std::string declared = declaredEncoding(text);
    if (isUtf8Name(declared))
        return text;
    if (declared == "us-ascii" || declared == "ascii") {
        if (std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; }))
            throw SoapError("malformed XML: a byte outside US-ASCII in a US-ASCII document");
        return text;
    }
    // Each ISO-8859-1 byte is the code point of the same value, so 0xE9 becomes C3 A9. The reserve
    // allows for an eighth of the bytes growing to two.
    if (isLatin1Name(declared)) {
        storage.clear();
        storage.reserve(text.size() + text.size() / 8);
        for (const char c : text)
            appendUtf8(storage, static_cast<unsigned char>(c));
        return storage;
    }
    // A UTF-16 name here means the bytes carried neither a UTF-16 mark nor a UTF-16 start of <?.
    if (isUtf16Name(declared))
        throw SoapError("malformed XML: a UTF-16 declaration on text that is not UTF-16");
    throw SoapError("XML in an unsupported encoding (UTF-8, UTF-16 and ISO-8859-1 are read)");
}

}  // namespace zulka::soap
