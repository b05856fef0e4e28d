/*
 * Splits SQL source into tokens once and lets the translator record edits against token indexes
 * without ever changing the token list: replacement text for a token, text added before or after
 * it, and writers that replace a whole span. The constructor marks structural keywords and pairs
 * every parenthesis in match_, failing on any unbalanced one. The recorded edits only take effect
 * when emit walks the tokens. At each position it prefers the widest range writer that fits,
 * otherwise it takes the token's replacement or its source text. It inserts a space wherever
 * rewritten text would fuse two words, and writing_ stops a running writer from being chosen again
 * for its own span.
 */
#include "platform/db/sql_text.h"

#include <algorithm>

#include "platform/db/errors.h"

namespace zulka::db::sql {
namespace {

// Sorted, for binary search.
constexpr std::string_view kKeywords[] = {
    "ALL",     "AND",       "ANY",     "AS",        "ASC",    "BETWEEN", "BY",       "CASE",      "CONNECT",
    "CROSS",   "DELETE",    "DESC",    "DISTINCT",  "ELSE",   "END",     "ESCAPE",   "EXCEPT",    "EXISTS",
    "FETCH",   "FOR",       "FROM",    "FULL",      "GROUP",  "HAVING",  "IN",       "INNER",     "INSERT",
    "INTERSECT", "INTO",    "IS",      "JOIN",      "LEFT",   "LIKE",    "LIMIT",    "MERGE",     "MINUS",
    "MODEL",   "NATURAL",   "NOT",     "NULLS",     "OFFSET", "ON",      "OR",       "ORDER",     "OUTER",
    "OVER",    "PARTITION", "PRIOR",   "RETURNING", "RIGHT",  "SELECT",  "SET",      "SOME",      "START",
    "THEN",    "UNION",     "UPDATE",  "USING",     "VALUES", "WHEN",    "WHERE",    "WINDOW",    "WITH"};

// No keyword is longer than nine letters, so a longer word is rejected before it is copied into
// the fixed buffer. The search needs kKeywords kept sorted in ASCII order.
bool isStructuralKeyword(std::string_view word) {
    if (word.size() > 9) return false;
    char upper[9];
    for (std::size_t k = 0; k < word.size(); ++k)
        upper[k] = word[k] >= 'a' && word[k] <= 'z' ? static_cast<char>(word[k] - 'a' + 'A') : word[k];
    return std::binary_search(std::begin(kKeywords), std::end(kKeywords), std::string_view(upper, word.size()));
}

}  // namespace

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// A stack of open parentheses pairs each ")" with the nearest unclosed "(" and records the pair in
// both directions; tokens that are not parentheses keep npos.
SqlText::SqlText(std::string_view sql)
    : source_(sql), tokens_(lex(sql)), match_(tokens_.size(), npos), replacement_(tokens_.size()),
      ranges_(tokens_.size()), keyword_(tokens_.size(), false) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        if (tokens_[i].kind == TokenKind::Word) keyword_[i] = isStructuralKeyword(tokens_[i].text);
        if (isPunct(i, '(')) {
            open.push_back(i);
        } else if (isPunct(i, ')')) {
            if (open.empty()) fail(i, "Unbalanced parenthesis: \")\" without \"(\"");
            match_[i] = open.back();
            match_[open.back()] = i;
            open.pop_back();
        }
    }
    if (!open.empty()) fail(open.back(), "Unbalanced parenthesis: \"(\" is never closed");
}

std::size_t SqlText::nextSignificant(std::size_t i, std::size_t hi) const {
    for (; i < hi && i < tokens_.size(); ++i)
        if (isSignificant(i)) return i;
    return npos;
}

// Looks at tokens strictly before i, down to lo inclusive, so i itself is never returned.
std::size_t SqlText::prevSignificant(std::size_t i, std::size_t lo) const {
    while (i > lo) {
        --i;
        if (isSignificant(i)) return i;
    }
    return npos;
}

// Lengths are not compared: upper must have at least text.size() characters, and a text shorter
// than upper matches a prefix of it.
bool SqlText::equalsUpper(std::string_view text, std::string_view upper) {
    for (std::size_t k = 0; k < text.size(); ++k) {
        char c = text[k];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[k]) return false;
    }
    return true;
}

// Finds "( + )" with blanks or comments allowed inside and returns the index of its ")"; for "(+
// 1)" it returns npos.
std::size_t SqlText::outerJoinMarkerEnd(std::size_t i, std::size_t hi) const {
    if (!isPunct(i, '(')) return npos;
    const std::size_t plus = nextSignificant(i + 1, hi);
    if (plus == npos || !isOperator(plus, "+")) return npos;
    const std::size_t close = nextSignificant(plus + 1, hi);
    return close != npos && isPunct(close, ')') ? close : npos;
}

// Builds on any earlier replacement, so successive edits accumulate, e.g. a literal given
// "::bpchar" after another change keeps both.
void SqlText::append(std::size_t i, std::string_view text) {
    std::string current = replacement_[i] ? *replacement_[i] : std::string(tokens_[i].text);
    replacement_[i] = current.append(text);
}

void SqlText::prepend(std::size_t i, std::string_view text) {
    std::string current = replacement_[i] ? *replacement_[i] : std::string(tokens_[i].text);
    replacement_[i] = std::string(text) + current;
}

// Several ranges may start at one token; emit picks among them.
void SqlText::replaceRange(std::size_t begin, std::size_t end, RangeWriter writer) {
    ranges_[begin].push_back(Range{end, std::move(writer)});
}

// The writer emits its own span again; because emit lists the running writer in writing_, that
// inner pass skips it and reaches narrower ranges and token edits inside.
void SqlText::wrap(std::size_t begin, std::size_t end, std::string before, std::string after) {
    replaceRange(begin, end, [this, begin, end, before = std::move(before), after = std::move(after)](std::string& out) {
        out += before;
        emit(begin, end, out);
        out += after;
    });
}

namespace {

// Bytes from 0x80 up count as word bytes, so a multibyte UTF-8 name is never split by an inserted
// space.
bool wordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '$' ||
           u == '#' || u >= 0x80;
}

}  // namespace

// Untouched neighbours keep the source's own spacing; a space is added only next to rewritten
// text, e.g. "x" followed by a replacement "NULL" gives "x NULL".
void SqlText::put(std::string& out, std::string_view piece, bool rewritten) const {
    if (piece.empty()) {
        // A token rewritten to nothing (a (+) marker) still parts its neighbours: b.z(+)IS is b.z IS.
        lastRewritten_ = lastRewritten_ || rewritten;
        return;
    }
    if ((rewritten || lastRewritten_) && !out.empty() && wordByte(out.back()) && wordByte(piece.front()))
        out += ' ';
    out += piece;
    lastRewritten_ = rewritten;
}

void SqlText::emit(std::size_t begin, std::size_t end, std::string& out) const {
    for (std::size_t i = begin; i < end;) {
        const Range* widest = nullptr;
        for (const auto& range : ranges_[i]) {
            // Ranges ending past end are skipped; among the rest the largest end wins, and with
            // equal ends the one recorded later.
            if (range.end > end || (widest && range.end < widest->end)) continue;
            if (std::find(writing_.begin(), writing_.end(), &range) != writing_.end()) continue;
            widest = &range;
        }
        if (widest) {
            // The writer's own text counts as rewritten on both of its edges.
            const std::size_t start = out.size();
            const bool glue = !out.empty() && wordByte(out.back());
            writing_.push_back(widest);
            // writing_ is restored before rethrowing, so a failed writer does not stay marked as
            // running.
            try {
                widest->writer(out);
            } catch (...) {
                writing_.pop_back();
                throw;
            }
            writing_.pop_back();
            if (glue && out.size() > start && wordByte(out[start]) && out[start] != ' ') out.insert(start, " ");
            lastRewritten_ = true;
            i = widest->end;
            continue;
        }
        put(out, replacement_[i] ? std::string_view(*replacement_[i]) : tokens_[i].text, replacement_[i].has_value());
        // A "--" comment ending the span would swallow whatever follows it, such as the suffix, so
        // a newline closes it.
        if (i + 1 == end && tokens_[i].kind == TokenKind::Comment && tokens_[i].text.starts_with("--")) {
            out += '\n';
            lastRewritten_ = false;
        }
        ++i;
    }
}

// Splits on top-level commas only. "f()" gives no argument, "f(a,)" gives two, the second empty;
// open must be a matched "(".
std::vector<std::pair<std::size_t, std::size_t>> SqlText::arguments(std::size_t open) const {
    std::vector<std::pair<std::size_t, std::size_t>> result;
    const std::size_t close = match_[open];
    std::size_t begin = open + 1;
    for (std::size_t k = begin; k <= close; ++k) {
        if (k < close && isPunct(k, '(')) {
            k = match_[k];
        } else if (k == close || isPunct(k, ',')) {
            if (k > begin || !result.empty() || nextSignificant(begin, close) != npos) result.emplace_back(begin, k);
            begin = k + 1;
        }
    }
    return result;
}

void SqlText::fail(std::size_t tokenIndex, const std::string& what) const {
    // An index past the tokens, npos included, reports the end of the source.
    const std::size_t offset = tokenIndex < tokens_.size() ? tokens_[tokenIndex].offset : source_.size();
    throw TranslationError(what + " (at " + describePosition(source_, offset) + ")");
}

}  // namespace zulka::db::sql
