#include "platform/db/sql_statement.h"

#include <memory>
#include <stdexcept>

#include "platform/db/sql_date_format.h"
#include "platform/db/sql_function_map.h"
#include "platform/db/sql_operand.h"
#include "platform/db/text_lines.h"

namespace zulka::db::sql {
namespace {

std::string bindName(std::string_view token) {
    std::string_view name = token.substr(1);
    if (!name.empty() && name.front() == '"') {
        std::string out;
        for (std::size_t i = 1; i + 1 < name.size(); ++i) {
            out += name[i];
            if (name[i] == '"') ++i;
        }
        return out;
    }
    return std::string(name);
}

std::size_t nameIndex(std::vector<std::string>& names, const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (equalsIgnoringCase(names[i], name)) return i;
    names.push_back(name);
    return names.size() - 1;
}

// Oracle folds unquoted names to upper case, PostgreSQL to lower case: a quoted name in one
// case only is swapped (the rule of oracleColumnName) so that "QUANTIDADE_CAIXA" names the
// column written quantidade_caixa.

class StatementRewriter {
public:
    StatementRewriter(SqlText& text, std::size_t lo, std::size_t hi, std::vector<std::string>& names,
                      ServerStatement& statement)
        : t_(text), lo_(lo), hi_(hi), names_(names), statement_(statement) {}

    void run() {
        const std::size_t first = t_.nextSignificant(lo_, hi_);
        if (first != npos && t_.isWord(first, "DELETE")) {
            const std::size_t next = t_.nextSignificant(first + 1, hi_);
            if (next != npos && !t_.isWord(next, "FROM")) t_.append(first, " FROM");
        }
        for (std::size_t i = lo_; i < hi_; ++i) {
            switch (t_.kind(i)) {
                case TokenKind::QuotedIdent: t_.replace(i, oracleColumnName(t_.text(i))); break;
                case TokenKind::Bind: bind(i); break;
                case TokenKind::Word: i = word(i); break;
                case TokenKind::String: literal(i); break;
                case TokenKind::Comment: comment(i); break;
                case TokenKind::Operator:
                    if (t_.isOperator(i, "/")) exactDivision(i);
                    break;
                default: break;
            }
        }
        for (std::size_t i = lo_; i < hi_; ++i)
            if (t_.kind(i) == TokenKind::Operator) comparison(i);
        setOperatorsLeftToRight(lo_, hi_);
        for (std::size_t i = lo_; i < hi_; ++i)
            if (t_.isPunct(i, '(')) setOperatorsLeftToRight(i + 1, t_.match(i));
        rewriteSelectBlocks(t_, lo_, hi_);
        rewriteConcatenations(t_, lo_, hi_);
    }

private:
    void bind(std::size_t i) {
        const std::size_t global = nameIndex(names_, bindName(t_.text(i)));
        std::size_t local = 0;
        while (local < statement_.parameters.size() && statement_.parameters[local] != global) ++local;
        if (local == statement_.parameters.size()) statement_.parameters.push_back(global);
        t_.replace(i, "$" + std::to_string(local + 1));
    }

    // '' is NULL in Oracle. A backslash is an ordinary character in Oracle's literals; E'...'
    // with doubled backslashes reads the same whatever the session's
    // standard_conforming_strings.
    void literal(std::size_t i) {
        const std::string_view text = t_.text(i);
        if (text == "''") {
            t_.replace(i, "NULL");
        } else if (text.find('\\') != std::string_view::npos) {
            std::string escaped = "E";
            for (const char c : text) escaped += c == '\\' ? std::string_view("\\\\") : std::string_view(&c, 1);
            t_.replace(i, std::move(escaped));
        }
    }

    // The server nests block comments, Oracle does not: a "/*" inside one would make the server
    // read the code after its "*/" as comment. It is broken up, the comment otherwise kept.
    void comment(std::size_t i) {
        const std::string_view text = t_.text(i);
        if (!text.starts_with("/*") || text.find("/*", 2) == std::string_view::npos) return;
        std::string kept(text.substr(0, 2));
        const std::string_view body = text.substr(2);
        for (std::size_t k = 0; k < body.size(); ++k) {
            kept += body[k];
            if (body[k] == '/' && k + 1 < body.size() && body[k + 1] == '*') kept += ' ';
        }
        t_.replace(i, std::move(kept));
    }

    // Oracle divides exactly (7/2 is 3.5, 1/24 of a day is an hour); PostgreSQL's integers
    // divide whole. The divisor becomes numeric, which makes the division numeric.
    void exactDivision(std::size_t slash) {
        std::size_t start = t_.nextSignificant(slash + 1, hi_);
        while (start != npos && (t_.isOperator(start, "-") || t_.isOperator(start, "+")))
            start = t_.nextSignificant(start + 1, hi_);
        const std::size_t stop = start == npos ? npos : atomEnd(t_, start, hi_);
        if (stop == npos) t_.fail(slash, "/ without a divisor after it");
        t_.wrap(start, stop, "(", ")::numeric");
    }

    // Returns the last token it consumed.
    std::size_t word(std::size_t i) {
        const std::size_t prev = t_.prevSignificant(i, lo_);
        const bool qualified = prev != npos && t_.isPunct(prev, '.');
        int parts = 0;
        const std::size_t end = dottedNameEnd(t_, i, hi_, parts);
        for (std::size_t k = i + 1; k < end; ++k)
            if (t_.kind(k) == TokenKind::QuotedIdent) t_.replace(k, oracleColumnName(t_.text(k)));
        const std::size_t next = t_.nextSignificant(end, hi_);
        const bool call = next != npos && t_.isPunct(next, '(') && t_.outerJoinMarkerEnd(next, hi_) == npos;
        if (!qualified && parts >= 3) {
            if (parts == 3 && !call && namesTableInStatement(i)) return end - 1;  // schema.table.column
            packageMember(i, end, parts, call);
            return end - 1;
        }
        if (qualified || parts != 1) return end - 1;

        if (t_.isWord(i, "LIKE")) textOperandBeforeLike(i);
        if (t_.isWord(i, "MINUS")) t_.replace(i, "EXCEPT");
        if (t_.isWord(i, "DUAL") && prev != npos && t_.isWord(prev, "FROM")) {
            const bool aliased = next != npos && t_.kind(next) == TokenKind::Word && !isStructuralKeyword(t_, next);
            t_.replace(i, aliased ? "(SELECT 'X'::varchar AS dummy)" : "(SELECT 'X'::varchar AS dummy) dual");
        }
        const FunctionMapping* mapping = findFunctionMapping(upperAscii(t_.text(i)));
        if (!mapping) return i;
        switch (mapping->rule) {
            case FunctionRule::Bare:
                if (!call) t_.replace(i, std::string(mapping->postgres));
                break;
            case FunctionRule::TextArgument:
                if (call) {
                    t_.replace(i, std::string(mapping->postgres));
                    t_.append(next, kAsText);
                    t_.prepend(t_.match(next), ")");
                }
                break;
            case FunctionRule::Renamed:
                if (call) t_.replace(i, std::string(mapping->postgres));
                break;
            case FunctionRule::EmptyIsNull:
                if (call) emptyIsNull(i, t_.match(next) + 1);
                break;
            case FunctionRule::DateFormat:
                if (call) dateFormatArgument(i, next);
                break;
            case FunctionRule::Decode:
                if (call) decode(i, next);
                break;
            case FunctionRule::Unsupported:
                t_.fail(i, std::string(mapping->oracleName) + " is not supported");
            case FunctionRule::Orafce: break;
        }
        return i;
    }

    // Oracle's ^= is <>. Two character literals compare blank-padded ('a' = 'a ' is true);
    // as text PostgreSQL would not pad them, as char it does.
    void comparison(std::size_t op) {
        static constexpr std::string_view kComparisons[] = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
        bool compares = false;
        for (const auto candidate : kComparisons) compares |= t_.isOperator(op, candidate);
        if (!compares) return;
        if (t_.isOperator(op, "^=")) t_.replace(op, "<>");
        const std::size_t left = t_.prevSignificant(op, lo_), right = t_.nextSignificant(op + 1, hi_);
        if (left == npos || right == npos || t_.kind(left) != TokenKind::String || t_.kind(right) != TokenKind::String ||
            t_.text(left) == "''" || t_.text(right) == "''")
            return;
        const std::size_t before = t_.prevSignificant(left, lo_), after = t_.nextSignificant(right + 1, hi_);
        const bool chained = (before != npos && t_.kind(before) == TokenKind::Operator) ||
                             (after != npos && t_.kind(after) == TokenKind::Operator);
        if (chained) return;  // an operand of || or arithmetic is not a plain literal
        t_.append(left, "::bpchar");
        t_.append(right, "::bpchar");
    }

    // UNION, INTERSECT and MINUS have one precedence in Oracle and apply left to right;
    // PostgreSQL's INTERSECT binds tighter. What precedes an INTERSECT that follows another
    // operator is bracketed: A UNION B INTERSECT C becomes (A UNION B) INTERSECT C.
    void setOperatorsLeftToRight(std::size_t begin, std::size_t end) {
        const std::size_t first = t_.nextSignificant(begin, end);
        if (first == npos || !(t_.isWord(first, "SELECT") || t_.isPunct(first, '('))) return;
        bool other = false;
        for (std::size_t k = first; k < end; ++k) {
            if (t_.isPunct(k, '(')) {
                k = t_.match(k);
            } else if (t_.isWord(k, "INTERSECT")) {
                if (!other) continue;
                t_.prepend(first, "(");
                t_.prepend(k, ") ");
            } else if (t_.isWord(k, "UNION") || t_.isWord(k, "MINUS") || t_.isWord(k, "EXCEPT")) {
                other = true;
            }
        }
    }

    // Whether the first two parts of the name at i name a table elsewhere in the statement, as
    // a two-part name of its own: then A.B.C is column C of that table, not a package member.
    bool namesTableInStatement(std::size_t i) const {
        const std::string schema = identifierKey(t_, i), table = identifierKey(t_, i + 2);
        for (std::size_t k = lo_; k + 2 < hi_; ++k) {
            if (k == i || (k > lo_ && t_.isPunct(k - 1, '.'))) continue;
            int parts = 0;
            dottedNameEnd(t_, k, hi_, parts);
            if (parts == 2 && (t_.kind(k) == TokenKind::Word || t_.kind(k) == TokenKind::QuotedIdent) &&
                identifierKey(t_, k) == schema && identifierKey(t_, k + 2) == table)
                return true;
        }
        return false;
    }

    // PKG.MEMBER of a schema: A.B.C(...) calls function A.B__C, and a bare A.B.C calls A.B__C().
    void packageMember(std::size_t i, std::size_t end, int parts, bool call) {
        if (parts > 3) t_.fail(i, "A name of more than three parts is not supported");
        for (std::size_t k = i; k < end; ++k)
            if (t_.kind(k) == TokenKind::QuotedIdent) t_.fail(k, "A quoted name in a package call is not supported");
        // One piece of text, so that the joined name stays one word.
        std::string name;
        std::size_t dots = 0;
        for (std::size_t k = i; k < end; ++k) {
            name += t_.isPunct(k, '.') && ++dots == 2 ? std::string_view("__") : t_.text(k);
            if (k > i) t_.replace(k, "");
        }
        t_.replace(i, call ? name : name + "()");
    }

    // Oracle compares a number or a date with LIKE through its text, a date in the session's
    // date format; the operand before LIKE (a column marked (+) included) is turned into text so.
    void textOperandBeforeLike(std::size_t like) {
        std::size_t last = t_.prevSignificant(like, lo_);
        if (last != npos && t_.isWord(last, "NOT")) last = t_.prevSignificant(last, lo_);
        const std::size_t first = last == npos ? npos : atomStart(t_, last, lo_);
        if (first == npos) return;
        if (t_.kind(first) == TokenKind::String && first == last) return;
        t_.wrap(first, last + 1, kAsText, ")");
    }

    // A function of text whose empty result is NULL in Oracle (SUBSTR('abc', 5), TRIM(' ')).
    void emptyIsNull(std::size_t begin, std::size_t end) { t_.wrap(begin, end, "NULLIF(", ", '')"); }

    void dateFormatArgument(std::size_t name, std::size_t open) {
        const auto arguments = t_.arguments(open);
        if (arguments.size() == 1 && t_.isWord(name, "TO_CHAR") && isText(arguments[0].first, arguments[0].second))
            t_.replace(name, "");  // TO_CHAR of text is that text; no function takes text alone
        if (arguments.size() < 2) return;
        const auto [begin, end] = arguments[1];
        const std::size_t format = t_.nextSignificant(begin, end);
        if (format == npos || t_.kind(format) != TokenKind::String || t_.nextSignificant(format + 1, end) != npos)
            t_.fail(open, "A date format that is not a literal cannot be translated");
        DateFormat translated;
        try {
            translated = translateDateFormat(t_.text(format), !t_.isWord(name, "TO_CHAR"));
        } catch (const std::invalid_argument& e) {
            t_.fail(format, e.what());
        }
        t_.replace(format, std::move(translated.postgres));
        if (!t_.isWord(name, "TO_CHAR"))
            t_.wrap(arguments[0].first, arguments[0].second, kDateText, ", " + std::to_string(translated.fields) + ")");
        if (translated.twoDigitYearWindow) t_.wrap(name, t_.match(open) + 1, kYearWindow, ")");
    }

    // Text by its form: a literal, NULL, a || chain at the outer level or a call of a function
    // that gives text.
    bool isText(std::size_t begin, std::size_t end) const {
        const std::size_t first = t_.nextSignificant(begin, end);
        if (first == npos) return false;
        const std::size_t second = t_.nextSignificant(first + 1, end);
        if (second == npos && (t_.kind(first) == TokenKind::String || t_.isWord(first, "NULL"))) return true;
        if (t_.kind(first) == TokenKind::Word && second != npos && t_.isPunct(second, '(') &&
            t_.nextSignificant(t_.match(second) + 1, end) == npos) {
            const FunctionMapping* mapping = findFunctionMapping(upperAscii(t_.text(first)));
            if (mapping && mapping->textResult) return true;
        }
        for (std::size_t k = begin; k < end; ++k) {
            if (t_.isPunct(k, '(')) k = t_.match(k);
            else if (t_.isOperator(k, "||")) return true;
        }
        return false;
    }

    // DECODE(e, s1, r1, ..., [d]) compares like Oracle: NULL matches NULL, and the search
    // values take the type of e (orafce's decode wants one type for all of them). The result
    // has the type of the first result: when that is text (a literal, a text function, NULL),
    // every result is turned into text, so DECODE(x, 1, '01', 2) gives '2', not 2.
    void decode(std::size_t name, std::size_t open) {
        auto arguments = std::make_shared<std::vector<std::pair<std::size_t, std::size_t>>>(t_.arguments(open));
        if (arguments->size() < 3) t_.fail(name, "DECODE needs at least three arguments");
        const bool textResult = isText((*arguments)[2].first, (*arguments)[2].second);
        const SqlText* text = &t_;
        t_.replaceRange(name, t_.match(open) + 1, [text, arguments, textResult](std::string& out) {
            const auto& args = *arguments;
            auto argument = [&](std::size_t k, bool asText) {
                if (asText) return emitAsText(*text, args[k].first, args[k].second, out);
                out += "(";
                text->emit(args[k].first, args[k].second, out);
                out += ")";
            };
            out += "CASE";
            std::size_t k = 1;
            for (; k + 1 < args.size(); k += 2) {
                out += " WHEN ";
                argument(0, false);
                out += " IS NOT DISTINCT FROM ";
                argument(k, false);
                out += " THEN ";
                argument(k + 1, textResult);
            }
            if (k < args.size()) {
                out += " ELSE ";
                argument(k, textResult);
            }
            out += " END";
        });
    }

    SqlText& t_;
    std::size_t lo_, hi_;
    std::vector<std::string>& names_;
    ServerStatement& statement_;
};

}  // namespace

bool isStructuralKeyword(const SqlText& text, std::size_t i) {
    return text.isKeyword(i);
}

std::size_t dottedNameEnd(const SqlText& text, std::size_t i, std::size_t hi, int& parts) {
    parts = 1;
    std::size_t end = i + 1;
    while (end + 1 < hi && text.isPunct(end, '.') &&
           (text.kind(end + 1) == TokenKind::Word || text.kind(end + 1) == TokenKind::QuotedIdent)) {
        end += 2;
        ++parts;
    }
    return end;
}

std::string identifierKey(const SqlText& text, std::size_t i) {
    if (text.kind(i) != TokenKind::QuotedIdent) return upperAscii(text.text(i));
    const std::string_view quoted = text.text(i);
    std::string out;
    for (std::size_t k = 1; k + 1 < quoted.size(); ++k) {
        out += quoted[k];
        if (quoted[k] == '"') ++k;
    }
    return out;
}

ServerStatement translateStatement(SqlText& text, std::size_t lo, std::size_t hi,
                                   std::vector<std::string>& names, std::string_view prefix,
                                   std::string_view suffix) {
    ServerStatement statement;
    StatementRewriter(text, lo, hi, names, statement).run();
    statement.sql.reserve(prefix.size() + (hi > lo ? text.token(hi - 1).offset - text.token(lo).offset : 0) + 64);
    statement.sql += prefix;
    text.emit(lo, hi, statement.sql);
    statement.sql += suffix;
    return statement;
}

}  // namespace zulka::db::sql
