// Oracle's || treats NULL as empty text ('(' || NULL || ')' is '()'), PostgreSQL's gives NULL.
// A chain a || b || c becomes NULLIF(concat(a, b, c), ''): concat skips NULLs, and an empty
// result is NULL again, as every empty text is in Oracle.
#include <memory>
#include <utility>

#include "platform/db/sql_statement.h"

namespace zulka::db::sql {
namespace {

class ConcatenationFinder {
public:
    explicit ConcatenationFinder(SqlText& text) : t_(text) {}

    // One nesting level: tokens [begin, end) with parenthesised groups taken as a whole.
    void level(std::size_t begin, std::size_t end) {
        for (std::size_t p = t_.nextSignificant(begin, end); p != npos && p < end;) {
            const std::size_t operandEnd = operand(p, end);
            if (operandEnd == npos) {
                p = t_.nextSignificant((t_.isPunct(p, '(') ? t_.match(p) : p) + 1, end);
                continue;
            }
            std::vector<std::pair<std::size_t, std::size_t>> operands{{p, operandEnd}};
            std::size_t q = operandEnd;
            for (std::size_t bar = t_.nextSignificant(q, end); bar != npos && t_.isOperator(bar, "||");
                 bar = t_.nextSignificant(q, end)) {
                const std::size_t start = t_.nextSignificant(bar + 1, end);
                const std::size_t stop = start == npos ? npos : operand(start, end);
                if (stop == npos) t_.fail(bar, "|| without an operand after it");
                operands.emplace_back(start, stop);
                q = stop;
            }
            if (operands.size() > 1) record(std::move(operands));
            p = t_.nextSignificant(q, end);
        }
    }

private:
    void record(std::vector<std::pair<std::size_t, std::size_t>> operands) {
        const std::size_t begin = operands.front().first, end = operands.back().second;
        const SqlText* text = &t_;
        auto parts = std::make_shared<std::vector<std::pair<std::size_t, std::size_t>>>(std::move(operands));
        t_.replaceRange(begin, end, [text, parts](std::string& out) {
            out += "NULLIF(pg_catalog.concat(";
            for (std::size_t i = 0; i < parts->size(); ++i) {
                out += i ? ", (" : "(";
                text->emit((*parts)[i].first, (*parts)[i].second, out);
                out += ")::text";
            }
            out += "), '')";
        });
    }

    bool unarySign(std::size_t i) const { return t_.isOperator(i, "-") || t_.isOperator(i, "+"); }

    // An operand: [sign] atom ((+ - * /) [sign] atom)*. Returns the index after it, or npos.
    std::size_t operand(std::size_t p, std::size_t end) const {
        while (p != npos && unarySign(p)) p = t_.nextSignificant(p + 1, end);
        if (p == npos) return npos;
        std::size_t q = atom(p, end);
        if (q == npos) return npos;
        while (true) {
            const std::size_t op = t_.nextSignificant(q, end);
            if (op == npos || !(unarySign(op) || t_.isOperator(op, "*") || t_.isOperator(op, "/"))) return q;
            std::size_t a = t_.nextSignificant(op + 1, end);
            while (a != npos && unarySign(a)) a = t_.nextSignificant(a + 1, end);
            const std::size_t r = a == npos ? npos : atom(a, end);
            if (r == npos) return q;
            q = r;
        }
    }

    std::size_t atom(std::size_t p, std::size_t end) const {
        switch (t_.kind(p)) {
            case TokenKind::String:
            case TokenKind::Number:
            case TokenKind::Bind: return p + 1;
            case TokenKind::Punct: return t_.isPunct(p, '(') ? t_.match(p) + 1 : npos;
            case TokenKind::Word:
                if (t_.isWord(p, "CASE")) return caseEnd(p, end);
                if ((t_.isWord(p, "DATE") || t_.isWord(p, "TIMESTAMP"))) {
                    const std::size_t literal = t_.nextSignificant(p + 1, end);
                    if (literal != npos && t_.kind(literal) == TokenKind::String) return literal + 1;
                }
                if (isStructuralKeyword(t_, p)) return npos;
                [[fallthrough]];
            case TokenKind::QuotedIdent: {
                int parts = 0;
                std::size_t q = dottedNameEnd(t_, p, end, parts);
                // Package members were written A.B__C(); the call's parentheses belong to it.
                const std::size_t next = t_.nextSignificant(q, end);
                if (next != npos && t_.isPunct(next, '(')) q = t_.match(next) + 1;
                return q;
            }
            default: return npos;
        }
    }

    std::size_t caseEnd(std::size_t p, std::size_t end) const {
        int depth = 0;
        for (std::size_t k = p; k < end; ++k) {
            if (t_.isPunct(k, '(')) k = t_.match(k);
            else if (t_.isWord(k, "CASE")) ++depth;
            else if (t_.isWord(k, "END") && --depth == 0) return k + 1;
        }
        t_.fail(p, "CASE without END");
    }

    SqlText& t_;
};

}  // namespace

void rewriteConcatenations(SqlText& text, std::size_t lo, std::size_t hi) {
    ConcatenationFinder finder(text);
    finder.level(lo, hi);
    for (std::size_t i = lo; i < hi; ++i)
        if (text.isPunct(i, '(')) finder.level(i + 1, text.match(i));
}

}  // namespace zulka::db::sql
