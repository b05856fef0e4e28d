/*
 * Splits an Oracle statement into tokens that are string_views into the statement, each with its
 * byte offset. Together the tokens cover every byte in order, so the vector must not outlive
 * `sql`. lex dispatches on the first one or two bytes of each token and consumes a run for it.
 * Literals, quoted names and quoted binds share quotedEnd. describePosition turns an offset into
 * the line and column used in every TranslationError thrown here.
 */
#include "platform/db/sql_lexer.h"

#include <string>

#include "platform/db/errors.h"

namespace zulka::db::sql {
namespace {

// Every byte from 0x80 up counts as a name byte, so a multi-byte UTF-8 name lexes as one word
// without being decoded.
bool isNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

// Digits, $ and # may continue a name but not begin one.
bool isNameChar(unsigned char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#';
}

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

bool isSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The end of a literal closed by `quote`, where a doubled quote stands for one.
std::size_t quotedEnd(std::string_view sql, std::size_t start, char quote, const char* what) {
    // `start` is the opening quote. A doubled quote is stepped over as two bytes, and the result
    // is one past the closing quote. Example: `'a''b'` at 0 finds the quote at 2, sees another at
    // 3, resumes at 4, finds the quote at 5 with none after it, and returns 6.
    std::size_t i = start + 1;
    while (true) {
        i = sql.find(quote, i);
        if (i == std::string_view::npos)
            throw TranslationError(std::string("Unterminated ") + what + " starting at " +
                                   describePosition(sql, start));
        if (i + 1 < sql.size() && sql[i + 1] == quote) {
            i += 2;
            continue;
        }
        return i + 1;
    }
}

}  // namespace

// Only LF starts a new line, and the column counts bytes, so a multi-byte character moves it by
// more than one. Offsets past the end stop at the end.
std::string describePosition(std::string_view sql, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < sql.size(); ++i) {
        if (sql[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::vector<Token> lex(std::string_view sql) {
    std::vector<Token> tokens;
    tokens.reserve(sql.size() / 3 + 8);
    std::size_t i = 0;
    const std::size_t n = sql.size();
    // push also moves i to `end`. Every branch of the loop calls it exactly once, which is how the
    // loop advances.
    auto push = [&](TokenKind kind, std::size_t start, std::size_t end) {
        tokens.push_back(Token{kind, sql.substr(start, end - start), start});
        i = end;
    };
    while (i < n) {
        const auto c = static_cast<unsigned char>(sql[i]);
        const char next = i + 1 < n ? sql[i + 1] : '\0';
        if (isSpace(c)) {
            std::size_t j = i + 1;
            while (j < n && isSpace(static_cast<unsigned char>(sql[j]))) ++j;
            push(TokenKind::Space, i, j);
        } else if (c == '-' && next == '-') {
            // The server ends a line comment at a carriage return too; so does this lexer, or a
            // lone CR would hide from the translation what the server runs.
            std::size_t j = sql.find_first_of("\r\n", i);
            // The comment ends before the CR or LF, which then becomes a Space token.
            push(TokenKind::Comment, i, j == std::string_view::npos ? n : j);
        } else if (c == '/' && next == '*') {
            const std::size_t j = sql.find("*/", i + 2);
            if (j == std::string_view::npos)
                throw TranslationError("Unterminated comment starting at " + describePosition(sql, i));
            push(TokenKind::Comment, i, j + 2);
        } else if (c == '\'') {
            push(TokenKind::String, i, quotedEnd(sql, i, '\'', "string literal"));
        } else if (c == '"') {
            push(TokenKind::QuotedIdent, i, quotedEnd(sql, i, '"', "quoted identifier"));
        } else if (isNameStart(c)) {
            std::size_t j = i + 1;
            while (j < n && isNameChar(static_cast<unsigned char>(sql[j]))) ++j;
            const std::string_view word = sql.substr(i, j - i);
            // Only when the quote follows the word directly. Lexing the body of q'...' as ordinary
            // tokens would misread it, so it is refused.
            if (j < n && sql[j] == '\'' && (word == "q" || word == "Q" || word == "nq" || word == "NQ"))
                throw TranslationError("Alternative quoting (q'...') is not supported, at " +
                                       describePosition(sql, i));
            push(TokenKind::Word, i, j);
        } else if (isDigit(c) || (c == '.' && isDigit(static_cast<unsigned char>(next)))) {
            std::size_t j = i;
            while (j < n && isDigit(static_cast<unsigned char>(sql[j]))) ++j;
            // A '.' followed by another '.' stays out of the number. So "1..5" lexes as "1", the
            // Punct ".", and the Number ".5".
            if (j < n && sql[j] == '.' && !(j + 1 < n && sql[j + 1] == '.')) {
                ++j;
                while (j < n && isDigit(static_cast<unsigned char>(sql[j]))) ++j;
            }
            // The exponent is taken only when digits follow it. "1e" therefore lexes as the number
            // 1 followed by the word e.
            if (j < n && (sql[j] == 'e' || sql[j] == 'E')) {
                std::size_t k = j + 1;
                if (k < n && (sql[k] == '+' || sql[k] == '-')) ++k;
                if (k < n && isDigit(static_cast<unsigned char>(sql[k]))) {
                    while (k < n && isDigit(static_cast<unsigned char>(sql[k]))) ++k;
                    j = k;
                }
            }
            push(TokenKind::Number, i, j);
        } else if (c == ':' && next == ':') {
            push(TokenKind::Operator, i, i + 2);
        } else if (c == ':' && next == '=') {
            push(TokenKind::Operator, i, i + 2);
        } else if (c == ':' && (isNameChar(static_cast<unsigned char>(next)))) {
            std::size_t j = i + 1;
            while (j < n && isNameChar(static_cast<unsigned char>(sql[j]))) ++j;
            push(TokenKind::Bind, i, j);
        } else if (c == ':' && next == '"') {
            // quotedEnd starts at the double quote after the colon, so :"x" ends one past its
            // closing quote.
            push(TokenKind::Bind, i, quotedEnd(sql, i + 1, '"', "quoted bind variable"));
        } else if (c == '(' || c == ')' || c == ',' || c == ';' || c == '.') {
            push(TokenKind::Punct, i, i + 1);
        } else {
            // A byte matched by nothing else becomes a one-byte Operator, unless it begins one of
            // these pairs.
            static constexpr std::string_view kTwoChar[] = {"||", "<=", ">=", "<>", "!=", "^=", "=>", "**"};
            std::size_t length = 1;
            for (const auto op : kTwoChar)
                if (sql.substr(i, 2) == op) length = 2;
            push(TokenKind::Operator, i, i + length);
        }
    }
    return tokens;
}

}  // namespace zulka::db::sql
