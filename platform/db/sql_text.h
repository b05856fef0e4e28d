#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/sql_lexer.h"

namespace zulka::db::sql {

inline constexpr std::size_t npos = static_cast<std::size_t>(-1);

// An Oracle statement as tokens, with matched parentheses, and the rewrites the translation
// has decided on: a token's text replaced, or a whole token range emitted by a function.
// Tokens without a rewrite come out byte for byte.
class SqlText {
public:
    using RangeWriter = std::function<void(std::string& out)>;

    explicit SqlText(std::string_view sql);

    std::string_view source() const { return source_; }
    std::size_t size() const { return tokens_.size(); }
    const Token& token(std::size_t i) const { return tokens_[i]; }
    TokenKind kind(std::size_t i) const { return tokens_[i].kind; }
    std::string_view text(std::size_t i) const { return tokens_[i].text; }

    // The matching parenthesis of a "(" or ")" token.
    std::size_t match(std::size_t i) const { return match_[i]; }

    // The next / previous token that is neither blank nor comment, within [lo, hi); npos if none.
    std::size_t nextSignificant(std::size_t i, std::size_t hi) const;
    std::size_t prevSignificant(std::size_t i, std::size_t lo) const;
    bool isSignificant(std::size_t i) const {
        return tokens_[i].kind != TokenKind::Space && tokens_[i].kind != TokenKind::Comment;
    }

    // An unquoted word equal to `keyword` (upper case) without regard to letter case.
    bool isWord(std::size_t i, std::string_view keyword) const {
        return i < tokens_.size() && tokens_[i].kind == TokenKind::Word && tokens_[i].text.size() == keyword.size() &&
               equalsUpper(tokens_[i].text, keyword);
    }
    bool isPunct(std::size_t i, char c) const {
        return i < tokens_.size() && tokens_[i].kind == TokenKind::Punct && tokens_[i].text[0] == c;
    }
    bool isOperator(std::size_t i, std::string_view op) const {
        return i < tokens_.size() && tokens_[i].kind == TokenKind::Operator && tokens_[i].text == op;
    }
    // A word that structures a statement (SELECT, FROM, AND, JOIN, ...), never a name or alias.
    bool isKeyword(std::size_t i) const { return keyword_[i]; }
    // "(" "+" ")" starting at i (blanks allowed inside); the index of the ")" or npos.
    std::size_t outerJoinMarkerEnd(std::size_t i, std::size_t hi) const;

    void replace(std::size_t i, std::string text) { replacement_[i] = std::move(text); }
    void append(std::size_t i, std::string_view text);
    void prepend(std::size_t i, std::string_view text);
    const std::string* replacement(std::size_t i) const {
        return replacement_[i] ? &*replacement_[i] : nullptr;
    }
    // Emits tokens [begin, end) through `writer` instead. Ranges nest but never overlap; of
    // ranges starting at one token the widest that fits is written (of equal ones, the one
    // recorded last: it wraps the others), and its writer may emit the same tokens again,
    // which writes the next range there.
    void replaceRange(std::size_t begin, std::size_t end, RangeWriter writer);
    // Writes tokens [begin, end) between `before` and `after` (a rewrite around an expression).
    void wrap(std::size_t begin, std::size_t end, std::string before, std::string after);

    // Writes tokens [begin, end) with their rewrites. Rewritten text never merges with its
    // neighbours (a blank separates two pieces that would read as one word, "AND" "$1"), and a
    // "--" comment that ends the span gets its line break, so nothing written after it is lost.
    void emit(std::size_t begin, std::size_t end, std::string& out) const;

    // The arguments of the call whose "(" is at `open`: token ranges between the commas.
    std::vector<std::pair<std::size_t, std::size_t>> arguments(std::size_t open) const;

    [[noreturn]] void fail(std::size_t tokenIndex, const std::string& what) const;

private:
    static bool equalsUpper(std::string_view text, std::string_view upper);

    struct Range {
        std::size_t end;
        RangeWriter writer;
    };
    void put(std::string& out, std::string_view piece, bool rewritten) const;

    std::string_view source_;
    std::vector<Token> tokens_;
    std::vector<std::size_t> match_;
    std::vector<std::optional<std::string>> replacement_;
    std::vector<std::vector<Range>> ranges_;
    std::vector<bool> keyword_;
    // Ranges whose writer is running: emitting their tokens again writes what lies beneath.
    mutable std::vector<const Range*> writing_;
    mutable bool lastRewritten_ = false;
};

// Upper-cases ASCII letters.
std::string upperAscii(std::string_view text);

}  // namespace zulka::db::sql
