#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zulka::db::sql {

enum class TokenKind {
    Space,        // blanks and line breaks
    Comment,      // -- to the end of the line (CR or LF), or /* ... */
    Word,         // an unquoted name or keyword
    QuotedIdent,  // "..." with "" inside
    String,       // '...' with '' inside
    Number,
    Bind,         // :name or :1
    Punct,        // ( ) , ; .
    Operator,     // everything else: || :: := <= >= <> != + - * / = < > ...
};

struct Token {
    TokenKind kind;
    std::string_view text;
    std::size_t offset;  // byte offset in the statement
};

// Splits an Oracle statement into tokens that together hold every byte of it, in order.
// Throws TranslationError for an unterminated literal, quoted name or comment.
std::vector<Token> lex(std::string_view sql);

// "line L, column C" of a byte offset, for error messages that never quote the statement.
std::string describePosition(std::string_view sql, std::size_t offset);

}  // namespace zulka::db::sql
