/*
 * Finds the token extent of an operand inside a SqlText expression, so that a rewrite can wrap it.
 * atomEnd, termEnd and caseEnd scan forward and return one past the operand. atomStart scans
 * backward from the operand's last token. Brackets are skipped whole through t.match, and ::type
 * casts after an atom belong to it. emitAsText wraps a token range in the kAsText call.
 */
#include "platform/db/sql_operand.h"

#include "platform/db/sql_statement.h"

namespace zulka::db::sql {
namespace {

bool sign(const SqlText& t, std::size_t i) {
    return t.isOperator(i, "-") || t.isOperator(i, "+");
}

// ::type, ::type(n, m) after an atom.
std::size_t castsEnd(const SqlText& t, std::size_t q, std::size_t end) {
    // Takes each "::" that follows, together with a dotted type name and an optional bracket such
    // as (10, 2). When "::" is not followed by a word, q still points before that "::", so the
    // broken cast is left out.
    for (std::size_t op = t.nextSignificant(q, end); op != npos && t.isOperator(op, "::");
         op = t.nextSignificant(q, end)) {
        const std::size_t type = t.nextSignificant(op + 1, end);
        if (type == npos || t.kind(type) != TokenKind::Word) return q;
        int parts = 0;
        q = dottedNameEnd(t, type, end, parts);
        const std::size_t open = t.nextSignificant(q, end);
        if (open != npos && t.isPunct(open, '(')) q = t.match(open) + 1;
    }
    return q;
}

}  // namespace

std::size_t caseEnd(const SqlText& t, std::size_t p, std::size_t end) {
    // The first step sees the CASE at p and sets depth to 1. Nested CASEs raise the depth, and
    // brackets are skipped whole, so an END inside a subquery is not counted. No matching END
    // before `end` fails.
    int depth = 0;
    for (std::size_t k = p; k < end; ++k) {
        if (t.isPunct(k, '(')) k = t.match(k);
        else if (t.isWord(k, "CASE")) ++depth;
        else if (t.isWord(k, "END") && --depth == 0) return k + 1;
    }
    t.fail(p, "CASE without END");
}

std::size_t atomEnd(const SqlText& t, std::size_t p, std::size_t end) {
    std::size_t q = npos;
    switch (t.kind(p)) {
        case TokenKind::String:
        case TokenKind::Number:
        case TokenKind::Bind: q = p + 1; break;
        case TokenKind::Punct:
            // A ")", "," or ";" starts no operand.
            if (!t.isPunct(p, '(')) return npos;
            q = t.match(p) + 1;
            break;
        case TokenKind::Word:
            if (t.isWord(p, "CASE")) {
                q = caseEnd(t, p, end);
                break;
            }
            // A DATE or TIMESTAMP keyword followed by a string is one literal. Without a string
            // after it, the word goes on to be judged as a name.
            if (t.isWord(p, "DATE") || t.isWord(p, "TIMESTAMP")) {
                const std::size_t literal = t.nextSignificant(p + 1, end);
                if (literal != npos && t.kind(literal) == TokenKind::String) {
                    q = literal + 1;
                    break;
                }
            }
            // A word that isStructuralKeyword accepts starts no operand, so a scan stops at clause
            // words instead of swallowing them as names.
            if (isStructuralKeyword(t, p)) return npos;
            [[fallthrough]];
        case TokenKind::QuotedIdent: {
            int parts = 0;
            q = dottedNameEnd(t, p, end, parts);
            // A call's (or a (+) marker's) parentheses belong to the name.
            const std::size_t next = t.nextSignificant(q, end);
            if (next != npos && t.isPunct(next, '(')) q = t.match(next) + 1;
            break;
        }
        default: return npos;
    }
    return castsEnd(t, q, end);
}

std::size_t termEnd(const SqlText& t, std::size_t p, std::size_t end) {
    while (p != npos && sign(t, p)) p = t.nextSignificant(p + 1, end);
    if (p == npos) return npos;
    std::size_t q = atomEnd(t, p, end);
    // Extends the term over each "*" or "/" whose right side is an atom. If the right side is
    // missing, the term ends before the operator. Example: "-a * b + c" starting at "-" ends after
    // b.
    while (q != npos) {
        const std::size_t op = t.nextSignificant(q, end);
        if (op == npos || !(t.isOperator(op, "*") || t.isOperator(op, "/"))) return q;
        std::size_t a = t.nextSignificant(op + 1, end);
        while (a != npos && sign(t, a)) a = t.nextSignificant(a + 1, end);
        const std::size_t r = a == npos ? npos : atomEnd(t, a, end);
        if (r == npos) return q;
        q = r;
    }
    return q;
}

std::size_t atomStart(const SqlText& t, std::size_t last, std::size_t lo) {
    std::size_t first = last;
    // For ")" the atom starts at the matching "(". When a name or quoted name stands before that
    // bracket, the atom becomes the call and starts at the name.
    if (t.isPunct(last, ')')) {
        first = t.match(last);
        const std::size_t before = t.prevSignificant(first, lo);
        if (before == npos || !(t.kind(before) == TokenKind::QuotedIdent ||
                                (t.kind(before) == TokenKind::Word && !isStructuralKeyword(t, before))))
            return first;
        first = before;
    } else if (t.kind(last) == TokenKind::String || t.kind(last) == TokenKind::Number ||
               t.kind(last) == TokenKind::Bind) {
        return last;
    } else if (!(t.kind(last) == TokenKind::QuotedIdent ||
                 (t.kind(last) == TokenKind::Word && !isStructuralKeyword(t, last)))) {
        return npos;
    }
    // Back over a dotted name, written without blanks.
    while (first >= lo + 2 && t.isPunct(first - 1, '.') &&
           (t.kind(first - 2) == TokenKind::Word || t.kind(first - 2) == TokenKind::QuotedIdent))
        first -= 2;
    return first;
}

void emitAsText(const SqlText& t, std::size_t begin, std::size_t end, std::string& out) {
    // Example: tokens for "d + 1" become "zulka_oracle.as_text(d + 1)".
    out += kAsText;
    t.emit(begin, end, out);
    out += ")";
}

}  // namespace zulka::db::sql
