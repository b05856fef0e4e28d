// Oracle's || treats NULL as empty text ('(' || NULL || ')' is '()'), PostgreSQL's gives NULL.
// A chain a || b || c becomes NULLIF(concat(a, b, c), ''): concat skips NULLs, and an empty
// result is NULL again, as every empty text is in Oracle. Each operand turns into text as
// Oracle turns it (dates in the session's date format). ||, + and - share one precedence and
// group left to right, so in 'a' || b - c the chain is the left operand of the subtraction.
#include <memory>
#include <set>
#include <utility>

#include "platform/db/sql_operand.h"
#include "platform/db/sql_statement.h"

namespace zulka::db::sql {
namespace {

using Span = std::pair<std::size_t, std::size_t>;

class ConcatenationFinder {
public:
    explicit ConcatenationFinder(SqlText& text) : t_(text) {}

    // One nesting level: tokens [begin, end), with brackets and CASE ... END taken whole.
    void level(std::size_t begin, std::size_t end) {
        for (std::size_t p = t_.nextSignificant(begin, end); p != npos && p < end;) {
            const std::size_t first = termEnd(t_, p, end);
            if (first == npos) {
                p = t_.nextSignificant((t_.isPunct(p, '(') ? t_.match(p) : p) + 1, end);
                continue;
            }
            std::vector<Span> chain;
            std::size_t q = first;
            for (std::size_t op = t_.nextSignificant(q, end); op != npos; op = t_.nextSignificant(q, end)) {
                const bool concat = t_.isOperator(op, "||");
                if (!concat && !t_.isOperator(op, "+") && !t_.isOperator(op, "-")) break;
                const std::size_t start = t_.nextSignificant(op + 1, end);
                const std::size_t stop = start == npos ? npos : termEnd(t_, start, end);
                if (stop == npos) {
                    if (concat) t_.fail(op, "|| without an operand after it");
                    break;
                }
                if (concat) {
                    taken_.insert(op);
                    if (chain.empty()) chain.emplace_back(p, q);
                    chain.emplace_back(start, stop);
                } else if (!chain.empty()) {
                    record(std::move(chain), true);
                    chain.clear();
                }
                q = stop;
            }
            if (!chain.empty()) record(std::move(chain), false);
            p = t_.nextSignificant(q, end);
        }
    }

    // A || that no chain took has no operand before it: nothing to translate it into.
    void refuseLoose(std::size_t begin, std::size_t end) const {
        for (std::size_t i = begin; i < end; ++i)
            if (t_.isOperator(i, "||") && !taken_.count(i)) t_.fail(i, "|| without an operand before it");
    }

private:
    // `arithmetic`: the chain is the left operand of + or -, which Oracle applies to the
    // number the text reads as.
    void record(std::vector<Span> operands, bool arithmetic) {
        const std::size_t begin = operands.front().first, end = operands.back().second;
        const SqlText* text = &t_;
        auto parts = std::make_shared<std::vector<Span>>(std::move(operands));
        t_.replaceRange(begin, end, [text, parts, arithmetic](std::string& out) {
            out += arithmetic ? "(NULLIF(pg_catalog.concat(" : "NULLIF(pg_catalog.concat(";
            for (std::size_t i = 0; i < parts->size(); ++i) {
                const auto [first, last] = (*parts)[i];
                if (i) out += ", ";
                const std::size_t only = text->nextSignificant(first, last);
                if (text->kind(only) == TokenKind::String && text->nextSignificant(only + 1, last) == npos)
                    text->emit(first, last, out);  // a literal is text already
                else
                    emitAsText(*text, first, last, out);
            }
            out += arithmetic ? "), ''))::numeric" : "), '')";
        });
    }

    SqlText& t_;
    std::set<std::size_t> taken_;
};

// The parts of the CASE at p between its WHEN, THEN, ELSE and END.
std::vector<Span> caseParts(const SqlText& t, std::size_t p, std::size_t hi) {
    std::vector<Span> parts;
    const std::size_t end = caseEnd(t, p, hi) - 1;
    std::size_t from = p + 1;
    for (std::size_t k = p + 1; k <= end; ++k) {
        if (t.isPunct(k, '(')) {
            k = t.match(k);
        } else if (k < end && t.isWord(k, "CASE")) {
            k = caseEnd(t, k, end) - 1;
        } else if (k == end || t.isWord(k, "WHEN") || t.isWord(k, "THEN") || t.isWord(k, "ELSE")) {
            parts.emplace_back(from, k);
            from = k + 1;
        }
    }
    return parts;
}

}  // namespace

void rewriteConcatenations(SqlText& text, std::size_t lo, std::size_t hi) {
    ConcatenationFinder finder(text);
    finder.level(lo, hi);
    for (std::size_t i = lo; i < hi; ++i) {
        if (text.isPunct(i, '(')) {
            finder.level(i + 1, text.match(i));
        } else if (text.isWord(i, "CASE")) {
            for (const auto& [begin, end] : caseParts(text, i, hi)) finder.level(begin, end);
        }
    }
    finder.refuseLoose(lo, hi);
}

}  // namespace zulka::db::sql
