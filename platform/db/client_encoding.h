#pragma once

#include <string>
#include <string_view>

namespace zulka::db {

// The character set a session speaks (its client_encoding). This layer works in UTF-8; text
// going to a session in another set is converted on the way out and on the way back.
enum class ClientEncoding { Utf8, Latin1, Windows1252 };

// From the server's name ("UTF8", "LATIN1", "WIN1252"; SQL_ASCII passes bytes through, so it
// counts as UTF-8 on a UTF-8 database). Throws DatabaseError for any other.
ClientEncoding clientEncodingOf(std::string_view name);

// UTF-8 into the session's set; throws DatabaseError naming the character that set lacks.
std::string toClientEncoding(std::string_view utf8, ClientEncoding encoding);

// The session's text into UTF-8.
std::string fromClientEncoding(std::string_view text, ClientEncoding encoding);

}  // namespace zulka::db
