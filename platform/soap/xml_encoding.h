#pragma once

#include <string>
#include <string_view>

namespace zulka::soap {

// The document as UTF-8: the text itself (without a UTF-8 byte-order mark) when it already is,
// otherwise its conversion into storage. UTF-16 is recognised by its byte-order mark or by the
// first characters of its declaration, ISO-8859-1 and US-ASCII by the declaration. Throws
// SoapError for any other declared encoding, a declaration that contradicts the byte-order mark
// and bytes the encoding does not allow.
std::string_view documentAsUtf8(std::string_view text, std::string& storage);

// Appends a code point as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);
char* writeUtf8(char* out, char32_t codePoint) noexcept;

}  // namespace zulka::soap
