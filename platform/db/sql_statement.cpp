#include "platform/db/sql_statement.h"

#include <memory>

#include "platform/db/sql_function_map.h"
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

// RRRR and RR (years with a century window) have no PostgreSQL element; YYYY and YY print the
// same. Text between double quotes inside a format is literal and stays.
std::string translateDateFormat(const SqlText& text, std::size_t literal) {
    const std::string_view source = text.text(literal);
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < source.size();) {
        const char c = source[i];
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == 'R' || c == 'r')) {
            std::size_t run = 0;
            while (i + run < source.size() && (source[i + run] == 'R' || source[i + run] == 'r')) ++run;
            if (run == 4 || run == 2) {
                out.append(run, 'Y');
                i += run;
                continue;
            }
        }
        if (!quoted) {
            const std::string rest = upperAscii(source.substr(i, 5));
            if (rest.starts_with("SYYYY") || rest.starts_with("SYEAR") || rest.starts_with("YEAR"))
                text.fail(literal, "Date format element " + rest.substr(0, rest[0] == 'S' ? 5 : 4) +
                                       " has no PostgreSQL equivalent");
        }
        out += c;
        ++i;
    }
    return out;
}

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
                default: break;
            }
        }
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
            packageMember(i, end, parts, call);
            return end - 1;
        }
        if (qualified || parts != 1) return end - 1;

        if (t_.isWord(i, "LIKE")) castOperandBeforeLike(i);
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
                    t_.append(next, "(");
                    t_.prepend(t_.match(next), ")::text");
                }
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

    // PKG.MEMBER of a schema: A.B.C(...) calls function A.B__C, and a bare A.B.C calls A.B__C().
    void packageMember(std::size_t i, std::size_t end, int parts, bool call) {
        if (parts > 3) t_.fail(i, "A name of more than three parts is not supported");
        for (std::size_t k = i; k < end; ++k)
            if (t_.kind(k) == TokenKind::QuotedIdent) t_.fail(k, "A quoted name in a package call is not supported");
        std::size_t dots = 0;
        for (std::size_t k = i; k < end; ++k)
            if (t_.isPunct(k, '.') && ++dots == 2) t_.replace(k, "__");
        if (!call) t_.append(end - 1, "()");
    }

    // Oracle compares a number or a date with LIKE through its text; PostgreSQL needs it said.
    void castOperandBeforeLike(std::size_t like) {
        std::size_t operand = t_.prevSignificant(like, lo_);
        if (operand != npos && t_.isWord(operand, "NOT")) operand = t_.prevSignificant(operand, lo_);
        if (operand == npos) return;
        const TokenKind kind = t_.kind(operand);
        const bool value = (kind == TokenKind::Word && !isStructuralKeyword(t_, operand)) ||
                           kind == TokenKind::QuotedIdent || kind == TokenKind::Bind ||
                           kind == TokenKind::String || t_.isPunct(operand, ')');
        if (value) t_.append(operand, "::text");
    }

    void dateFormatArgument(std::size_t name, std::size_t open) {
        const auto arguments = t_.arguments(open);
        if (arguments.size() == 1 && t_.isWord(name, "TO_CHAR") && isText(arguments[0].first, arguments[0].second))
            t_.replace(name, "");  // TO_CHAR of text is that text; no function takes text alone
        if (arguments.size() < 2) return;
        const auto [begin, end] = arguments[1];
        const std::size_t format = t_.nextSignificant(begin, end);
        if (format == npos || t_.kind(format) != TokenKind::String || t_.nextSignificant(format + 1, end) != npos)
            t_.fail(open, "A date format that is not a literal cannot be translated");
        t_.replace(format, translateDateFormat(t_, format));
    }

    // Text by its form: a literal or a || chain at the outer level.
    bool isText(std::size_t begin, std::size_t end) const {
        const std::size_t first = t_.nextSignificant(begin, end);
        if (first != npos && t_.kind(first) == TokenKind::String && t_.nextSignificant(first + 1, end) == npos)
            return true;
        for (std::size_t k = begin; k < end; ++k) {
            if (t_.isPunct(k, '(')) k = t_.match(k);
            else if (t_.isOperator(k, "||")) return true;
        }
        return false;
    }

    // DECODE(e, s1, r1, ..., [d]) compares like Oracle: NULL matches NULL, and the search
    // values take the type of e (orafce's decode wants one type for all of them).
    void decode(std::size_t name, std::size_t open) {
        auto arguments = std::make_shared<std::vector<std::pair<std::size_t, std::size_t>>>(t_.arguments(open));
        if (arguments->size() < 3) t_.fail(name, "DECODE needs at least three arguments");
        const SqlText* text = &t_;
        t_.replaceRange(name, t_.match(open) + 1, [text, arguments](std::string& out) {
            const auto& args = *arguments;
            auto argument = [&](std::size_t k) {
                out += "(";
                text->emit(args[k].first, args[k].second, out);
                out += ")";
            };
            out += "CASE";
            std::size_t k = 1;
            for (; k + 1 < args.size(); k += 2) {
                out += " WHEN ";
                argument(0);
                out += " IS NOT DISTINCT FROM ";
                argument(k);
                out += " THEN ";
                argument(k + 1);
            }
            if (k < args.size()) {
                out += " ELSE ";
                argument(k);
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
