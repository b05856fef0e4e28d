#include "platform/db/sql_translation.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/db/errors.h"
#include "platform/db/sql_statement.h"

namespace zulka::db {
namespace {

using sql::npos;
using sql::SqlText;
using sql::TokenKind;

// The end of a statement list element: the next ";" at the outermost level, or `hi`.
std::size_t statementEnd(const SqlText& t, std::size_t i, std::size_t hi) {
    for (; i < hi; ++i) {
        if (t.isPunct(i, '(')) i = t.match(i);
        else if (t.isPunct(i, ';')) return i;
    }
    return hi;
}

bool onlyTrailing(const SqlText& t, std::size_t i) {
    for (; i < t.size(); ++i)
        if (t.isSignificant(i) && !t.isOperator(i, "/")) return false;
    return true;
}

// BEGIN s1; s2; ... END; — procedure calls and DML, each its own server statement.
void translateBlock(SqlText& t, std::size_t begin, TranslatedSql& result) {
    std::size_t i = begin + 1;
    while (true) {
        const std::size_t first = t.nextSignificant(i, t.size());
        if (first == npos) t.fail(begin, "BEGIN without END");
        const std::size_t end = statementEnd(t, first, t.size());
        if (t.isWord(first, "END")) {
            std::size_t after = t.nextSignificant(first + 1, end);
            if (after != npos && t.kind(after) == TokenKind::Word) after = t.nextSignificant(after + 1, end);
            if (after != npos || !onlyTrailing(t, end + 1)) t.fail(first, "Text after the END of a block");
            break;
        }
        if (end == t.size()) t.fail(first, "A statement in a block must end with \";\"");
        static constexpr std::string_view kDml[] = {"INSERT", "UPDATE", "DELETE", "MERGE"};
        bool dml = false;
        for (const auto word : kDml) dml |= t.isWord(first, word);
        if (dml) {
            result.statements.push_back(sql::translateStatement(t, first, end, result.parameterNames));
        } else if (t.isWord(first, "NULL") && t.nextSignificant(first + 1, end) == npos) {
            // NULL; does nothing
        } else if (t.kind(first) == TokenKind::Word && !sql::isStructuralKeyword(t, first) &&
                   !t.isWord(first, "BEGIN") && !t.isWord(first, "DECLARE") && !t.isWord(first, "IF")) {
            int parts = 0;
            const std::size_t nameEnd = sql::dottedNameEnd(t, first, end, parts);
            std::size_t next = t.nextSignificant(nameEnd, end);
            const bool arguments = next != npos && t.isPunct(next, '(');
            if (arguments) next = t.nextSignificant(t.match(next) + 1, end);
            if (next != npos) t.fail(next, "Only procedure calls and DML are supported in a block");
            // A three-part name gets its parentheses with the package-member rule.
            const bool addParentheses = !arguments && parts < 3;
            result.statements.push_back(sql::translateStatement(t, first, end, result.parameterNames, "SELECT ",
                                                                addParentheses ? "()" : ""));
        } else {
            t.fail(first, "Only procedure calls and DML are supported in a block, not \"" +
                              std::string(t.text(first)) + "\"");
        }
        i = end + 1;
    }
    result.atomic = result.statements.size() > 1;
}

std::string unquote(std::string_view quoted) {
    std::string out;
    for (std::size_t k = 1; k + 1 < quoted.size(); ++k) {
        out += quoted[k];
        if (quoted[k] == quoted.front()) ++k;
    }
    return out;
}

// Reads `keyword` (upper case) and at least one blank after it, without regard to letter case.
bool consumeKeyword(std::string_view& text, std::string_view keyword) {
    if (text.size() <= keyword.size() || sql::upperAscii(text.substr(0, keyword.size())) != keyword) return false;
    const auto blanks = text.substr(keyword.size()).find_first_not_of(" \t\r\n");
    if (blanks == 0 || blanks == std::string_view::npos) return false;
    text.remove_prefix(keyword.size() + blanks);
    return true;
}

// Skips blanks and comments ("-- ..." to the end of the line, "/* ... */"); empty when nothing
// else follows or a comment does not end.
std::string_view skipBlanksAndComments(std::string_view text) {
    while (true) {
        const auto begin = text.find_first_not_of(" \t\r\n");
        if (begin == std::string_view::npos) return {};
        text.remove_prefix(begin);
        std::size_t end = std::string_view::npos;
        if (text.starts_with("--")) end = text.find_first_of("\r\n");
        else if (text.starts_with("/*")) end = text.find("*/", 2);
        else return text;
        if (end == std::string_view::npos) return {};
        text.remove_prefix(end + (text[0] == '-' ? 1 : 2));
    }
}

// The password of SET ROLE ... IDENTIFIED BY, from the start of `rest`: a bind variable, a quoted
// literal or name, or an unquoted run of characters up to a blank. `rest` is left after it.
// Messages never show it.
struct PasswordToken {
    std::string text;  // the password, or the bind variable's name
    bool bind = false;
};
std::optional<PasswordToken> readPassword(std::string_view& rest) {
    if (rest.empty()) return std::nullopt;
    const char first = rest.front();
    if (first == '\'' || first == '"') {
        std::string text;
        for (std::size_t k = 1; k < rest.size(); ++k) {
            if (rest[k] != first) {
                text += rest[k];
            } else if (k + 1 < rest.size() && rest[k + 1] == first) {
                text += first;
                ++k;
            } else {
                rest.remove_prefix(k + 1);
                return PasswordToken{std::move(text), false};
            }
        }
        return std::nullopt;
    }
    std::size_t end = std::min(rest.find_first_of(" \t\r\n"), rest.size());
    std::string_view token = rest.substr(0, end);
    rest.remove_prefix(end);
    if (token.ends_with(';')) token.remove_suffix(1);
    if (token.empty()) return std::nullopt;
    if (token.size() > 1 && token.front() == ':' && token.find_first_of("'\"", 1) == std::string_view::npos)
        return PasswordToken{std::string(token.substr(1)), true};
    return PasswordToken{std::string(token), false};
}

// An unquoted role name goes into the SET ROLE statement as written, so it must be one name that
// both databases read as one: a letter, then letters, digits, _ or $.
bool isPlainRoleName(std::string_view name) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!letter(name.front())) return false;
    for (const char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '$') return false;
    return true;
}

// SET ROLE r IDENTIFIED BY p: the session proves that it knows p and sets the role, and p is
// never sent (ProtectedRole). The statement is read as text, not as tokens: a password need not
// look like a name. Comments may stand before and after it.
std::optional<TranslatedSql> translateSetRole(std::string_view sql) {
    std::string_view rest = skipBlanksAndComments(sql);
    if (!consumeKeyword(rest, "SET") || !consumeKeyword(rest, "ROLE")) return std::nullopt;
    std::size_t nameEnd = 0;
    if (!rest.empty() && rest.front() == '"') {
        nameEnd = rest.find('"', 1);
        if (nameEnd == std::string_view::npos) throw TranslationError("SET ROLE: unterminated role name");
        ++nameEnd;
    } else {
        nameEnd = std::min(rest.find_first_of(" \t\r\n;"), rest.size());
    }
    const std::string_view name = rest.substr(0, nameEnd);
    if (name.empty()) throw TranslationError("SET ROLE without a role name");
    if (name.front() != '"' && !isPlainRoleName(name))
        throw TranslationError("SET ROLE: the role name is not a name (write it in double quotes)");
    TranslatedSql result;
    const bool quoted = name.front() == '"';
    const std::string roleSql = "SET ROLE " + (quoted ? oracleColumnName(name) : std::string(name));
    rest = skipBlanksAndComments(rest.substr(nameEnd));
    const auto ending = [](std::string_view tail) {
        tail = skipBlanksAndComments(tail);
        if (tail.starts_with(';')) tail = skipBlanksAndComments(tail.substr(1));
        return tail.empty();
    };
    if (ending(rest)) {
        result.statements.push_back({roleSql, {}});
        return result;
    }
    const char* const form = "SET ROLE must read SET ROLE <role> IDENTIFIED BY <password>";
    if (!consumeKeyword(rest, "IDENTIFIED") || !consumeKeyword(rest, "BY")) throw TranslationError(form);
    rest = skipBlanksAndComments(rest);
    auto password = readPassword(rest);
    if (!password || !ending(rest)) throw TranslationError(form);
    if (password->bind) result.parameterNames.push_back(std::move(password->text));
    else result.fixedValues.push_back(std::move(password->text));
    result.protectedRole = ProtectedRole{quoted ? unquote(name) : std::string(name), roleSql, 0};
    return result;
}

// Text the server's lexer reads otherwise than Oracle's, which would change what the statement
// says once sent:
//   a $ outside a name ($1 is a parameter of the server's own, $$ and $tag$ start a string);
//   # in an unquoted name or outside names (the server's # is an operator, so a#b is a # b);
//   E'..', B'..', X'..', U&'..' and U&".." (the server's escape, bit and Unicode literals);
//   a . with blanks or comments beside it, or not between two parts of a name (t.* and "s".t
//   are fine; SELECT.x is no name): every rewrite reads a dotted name as written without blanks, so p.id. DECODE(..)
//   would keep its DECODE.
void refuseTextTheServerReadsOtherwise(const SqlText& t) {
    // Tokens hold every byte, so the token after i is the text right after it.
    const auto namePart = [&](std::size_t i) {
        return i < t.size() && (t.kind(i) == TokenKind::Word || t.kind(i) == TokenKind::QuotedIdent);
    };
    const auto literal = [&](std::size_t i) {
        return i < t.size() && (t.kind(i) == TokenKind::String || t.kind(i) == TokenKind::QuotedIdent);
    };
    for (std::size_t i = t.nextSignificant(0, t.size()); i != npos; i = t.nextSignificant(i + 1, t.size())) {
        if (t.isOperator(i, "$") || t.isOperator(i, "#"))
            t.fail(i, "'" + std::string(t.text(i)) + "' outside a name is not Oracle SQL");
        if (t.kind(i) == TokenKind::Word && t.text(i).find('#') != std::string_view::npos)
            t.fail(i, "'#' in a name is not supported unless the name is written in double quotes");
        if (t.kind(i) == TokenKind::Word && t.text(i).size() == 1) {
            const char letter = static_cast<char>(t.text(i)[0] & ~0x20);
            const bool prefixedLiteral = (letter == 'E' || letter == 'B' || letter == 'X') && i + 1 < t.size() &&
                                         t.kind(i + 1) == TokenKind::String;
            const bool unicodeLiteral = letter == 'U' && t.isOperator(i + 1, "&") && literal(i + 2);
            if (prefixedLiteral || unicodeLiteral)
                t.fail(i, std::string(t.text(i)) + (unicodeLiteral ? "&" : "") + "'...' is not an Oracle literal");
        }
        if (t.isPunct(i, '.') && !(i > 0 && namePart(i - 1) && !t.isKeyword(i - 1) &&
                                   (namePart(i + 1) || t.isOperator(i + 1, "*"))))
            t.fail(i, "A '.' must join two parts of a name, without blanks");
    }
}

// IDENTIFIED BY anywhere but in SET ROLE (ALTER USER, CREATE ROLE ...) would send a password in
// the statement's text, where a server log shows it: such a statement is refused unsent.
void refuseOtherPasswords(const SqlText& t) {
    for (std::size_t i = t.nextSignificant(0, t.size()); i != npos; i = t.nextSignificant(i + 1, t.size())) {
        if (!t.isWord(i, "IDENTIFIED")) continue;
        const std::size_t next = t.nextSignificant(i + 1, t.size());
        if (next != npos && t.isWord(next, "BY"))
            throw TranslationError(
                "IDENTIFIED BY is understood only in SET ROLE <role> IDENTIFIED BY <password>; the statement was "
                "not sent");
    }
}

}  // namespace

TranslatedSql translateOracleSql(std::string_view oracleSql) {
    if (oracleSql.size() > kMaxStatementBytes)
        throw TranslationError("The statement is longer than 1 MB (" + std::to_string(oracleSql.size()) + " bytes)");
    if (oracleSql.find('\0') != std::string_view::npos)
        throw TranslationError("The statement contains a NUL character");
    if (auto role = translateSetRole(oracleSql)) return std::move(*role);
    SqlText t(oracleSql);
    refuseOtherPasswords(t);
    refuseTextTheServerReadsOtherwise(t);
    TranslatedSql result;
    const std::size_t first = t.nextSignificant(0, t.size());
    if (first == npos) throw TranslationError("The statement is empty");
    if (t.isWord(first, "DECLARE")) t.fail(first, "PL/SQL declarations are not supported");
    if (t.isWord(first, "BEGIN")) {
        translateBlock(t, first, result);
        return result;
    }
    const std::size_t end = statementEnd(t, first, t.size());
    if (end < t.size() && !onlyTrailing(t, end + 1)) t.fail(end, "More than one statement");
    result.statements.push_back(sql::translateStatement(t, 0, end, result.parameterNames));
    return result;
}

std::shared_ptr<const TranslatedSql> translateCached(const std::string& oracleSql) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const TranslatedSql>> cache;
    constexpr std::size_t kMaxEntries = 1024;
    {
        const std::lock_guard lock(mutex);
        if (const auto found = cache.find(oracleSql); found != cache.end()) return found->second;
    }
    auto translated = std::make_shared<const TranslatedSql>(translateOracleSql(oracleSql));
    // A statement that carries a password in its text is not kept.
    if (translated->protectedRole) return translated;
    const std::lock_guard lock(mutex);
    if (cache.size() >= kMaxEntries) cache.clear();
    cache.emplace(oracleSql, translated);
    return translated;
}

std::string oracleColumnName(std::string_view serverName) {
    bool lower = false, upper = false;
    for (const char c : serverName) {
        lower |= c >= 'a' && c <= 'z';
        upper |= c >= 'A' && c <= 'Z';
    }
    std::string out(serverName);
    if (lower == upper) return out;
    for (char& c : out) {
        if (lower && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace zulka::db
