/*
 * Converts text between the UTF-8 this layer uses and a session's single-byte set. Outgoing text
 * is decoded one code point at a time and each is mapped to one byte or refused. Incoming bytes
 * are widened to code points and written back as UTF-8. The Windows-1252 table is read by index
 * coming in and searched going out.
 */
#include "platform/db/client_encoding.h"

#include <array>
#include <cstdint>

#include "platform/db/errors.h"

namespace zulka::db {
namespace {

// Windows-1252 0x80..0x9F; 0 where the byte is undefined.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes one, two or three bytes: U+00E9 becomes 0xC3 (0xC0 | 0xE9 >> 6) and then 0xA9 (0x80 |
// 0x29).
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point at text[i], advancing i; U+FFFD for a malformed sequence.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    // The lead byte gives the number of continuation bytes. A stray continuation byte
    // (0x80..0xBF), or a sequence cut off by the end of the text, yields U+FFFD with only the lead
    // consumed.
    int length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (length < 0 || i + static_cast<std::size_t>(length) > text.size()) return 0xFFFD;
    // Keeps the lead's payload bits: for 0xC3 the mask is 0x1F, giving 3, and continuation 0xA9
    // adds 0x29, so c = 3 << 6 | 0x29 = 0xE9.
    char32_t c = lead & (0x3F >> length);
    for (int k = 0; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return c;
}

}  // namespace

// Names are matched exactly, letter case included.
ClientEncoding clientEncodingOf(std::string_view name) {
    if (name == "UTF8" || name == "SQL_ASCII") return ClientEncoding::Utf8;
    if (name == "LATIN1") return ClientEncoding::Latin1;
    if (name == "WIN1252") return ClientEncoding::Windows1252;
    throw DatabaseError("The session's client_encoding \"" + std::string(name) +
                        "\" is not supported; use UTF8, LATIN1 or WIN1252");
}

std::string toClientEncoding(std::string_view utf8, ClientEncoding encoding) {
    if (encoding == ClientEncoding::Utf8) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, i);
        // ASCII and U+00A0..U+00FF are the same byte in both sets; U+0080..U+009F pass as bytes
        // only for Latin-1.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || (c < 0xA0 && encoding == ClientEncoding::Latin1)) {
            out += static_cast<char>(c);
            continue;
        }
        bool found = false;
        // A table match at index k goes out as byte 0x80 + k. A malformed sequence arrives as
        // U+FFFD, which neither set holds, so it is refused below.
        if (encoding == ClientEncoding::Windows1252)
            for (std::size_t k = 0; k < kWindows1252High.size() && !found; ++k)
                if (kWindows1252High[k] == c) {
                    out += static_cast<char>(0x80 + k);
                    found = true;
                }
        if (!found) {
            std::string character;
            appendUtf8(character, c);
            throw DatabaseError("The character \"" + character + "\" cannot be sent in the session's client_encoding " +
                                (encoding == ClientEncoding::Latin1 ? "LATIN1" : "WIN1252"));
        }
    }
    return out;
}

std::string fromClientEncoding(std::string_view text, ClientEncoding encoding) {
    if (encoding == ClientEncoding::Utf8) return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char byte : text) {
        const auto b = static_cast<unsigned char>(byte);
        char32_t c = b;
        // Only the defined table bytes are remapped; every other byte is taken as its own code
        // point.
        if (encoding == ClientEncoding::Windows1252 && b >= 0x80 && b < 0xA0 && kWindows1252High[b - 0x80] != 0)
            c = kWindows1252High[b - 0x80];
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace zulka::db
