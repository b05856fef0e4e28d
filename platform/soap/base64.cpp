/*
 * Encodes bytes as Base64 and decodes XML Schema's Base64 form back, both directions using the one
 * 64-character alphabet.
 */
#include "platform/soap/base64.h"

#include "platform/soap/soap_error.h"

#include <array>

namespace zulka::soap {
namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Built at compile time: each alphabet character maps to its 6-bit value, every other byte to -1,
// so one lookup both decodes and rejects.
constexpr std::array<std::int8_t, 256> decodeTable()
{
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

}  // namespace

void appendBase64(std::string& out, const ByteArray& bytes)
{
    // Output length rounded up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Each full group of three bytes becomes four characters; the loop ends with 0, 1 or 2 bytes
    // left over.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        out += alphabet[n >> 18];
        out += alphabet[n >> 12 & 63];
        out += alphabet[n >> 6 & 63];
        out += alphabet[n & 63];
    }
    // One leftover byte gives two characters and "==", two leftover bytes give three characters
    // and "=".
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const unsigned n = bytes[i] << 16 | (two ? bytes[i + 1] << 8 : 0);
        out += alphabet[n >> 18];
        out += alphabet[n >> 12 & 63];
        out += two ? alphabet[n >> 6 & 63] : '=';
        out += '=';
    }
}

ByteArray decodeBase64(std::string_view text)
{
    static constexpr auto table = decodeTable();
    // XML Schema's lexical form: groups of four characters, blanks allowed between them, '='
    // only to pad the last group, and the bits that padding leaves over all zero.
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            compact += c;
    }
    if (compact.size() % 4 != 0)
        throw SoapError("invalid Base64 text");
    std::size_t padding = 0;
    // At most two trailing '=' count as padding; any other '=' reaches the table, maps to -1 and
    // is rejected.
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=')
        ++padding;
    ByteArray bytes;
    bytes.reserve(compact.size() / 4 * 3);
    unsigned buffer = 0;
    int bits = 0;
    int last = 0;
    for (std::size_t i = 0; i + padding < compact.size(); ++i) {
        last = table[static_cast<unsigned char>(compact[i])];
        if (last < 0)
            throw SoapError("invalid Base64 text");
        // The buffer keeps only the last 24 bits, and bits counts those not yet emitted, so four
        // characters give 24 bits and three bytes.
        buffer = (buffer << 6 | static_cast<unsigned>(last)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> bits & 0xFF));
        }
    }
    // Before one '=' the last character carries 2 bits beyond the 16 kept, and before two '=' it
    // carries 4 bits beyond the 8 kept; those bits must be zero.
    if ((padding == 1 && (last & 0x3) != 0) || (padding == 2 && (last & 0xF) != 0))
        throw SoapError("invalid Base64 text");
    return bytes;
}

}  // namespace zulka::soap
