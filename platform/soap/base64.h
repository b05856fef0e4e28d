#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zulka::soap {

// A whole file as bytes (`StreamBody`), sent as one Base64 text.
using ByteArray = std::vector<std::uint8_t>;

void appendBase64(std::string& out, const ByteArray& bytes);
// Skips whitespace; throws SoapError on any other character outside the alphabet.
ByteArray decodeBase64(std::string_view text);

}  // namespace zulka::soap
