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

std::string_view trimmed(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// SET ROLE r IDENTIFIED BY p: the database checks the password (zulka.enable_role, which makes
// the role settable when it matches), then the role is set. The statement is read as text, not
// as tokens: a password need not look like a name, and it travels as a bound value only, never
// in statement text or a message.
std::optional<TranslatedSql> translateSetRole(std::string_view sql) {
    std::string_view rest = trimmed(sql);
    if (!consumeKeyword(rest, "SET") || !consumeKeyword(rest, "ROLE")) return std::nullopt;
    if (!rest.empty() && rest.back() == ';') rest = trimmed(rest.substr(0, rest.size() - 1));
    std::size_t nameEnd = 0;
    if (!rest.empty() && rest.front() == '"') {
        nameEnd = rest.find('"', 1);
        if (nameEnd == std::string_view::npos) throw TranslationError("SET ROLE: unterminated role name");
        ++nameEnd;
    } else {
        nameEnd = std::min(rest.find_first_of(" \t\r\n"), rest.size());
    }
    const std::string_view name = rest.substr(0, nameEnd);
    if (name.empty()) throw TranslationError("SET ROLE without a role name");
    TranslatedSql result;
    const bool quoted = name.front() == '"';
    const std::string roleSql = "SET ROLE " + (quoted ? oracleColumnName(name) : std::string(name));
    rest = trimmed(rest.substr(nameEnd));
    if (rest.empty()) {
        result.statements.push_back({roleSql, {}});
        return result;
    }
    if (!consumeKeyword(rest, "IDENTIFIED") || !consumeKeyword(rest, "BY") || rest.empty())
        throw TranslationError("SET ROLE must read SET ROLE <role> IDENTIFIED BY <password>");

    result.fixedValues.push_back(quoted ? unquote(name) : std::string(name));
    const bool bind = rest.size() > 1 && rest.front() == ':' &&
                      rest.find_first_of(" \t\r\n'\"", 1) == std::string_view::npos;
    const bool literal = rest.size() > 1 && (rest.front() == '\'' || rest.front() == '"') && rest.back() == rest.front();
    if (bind) {
        result.parameterNames.emplace_back(rest.substr(1));
    } else {
        result.fixedValues.push_back(literal ? unquote(rest) : std::string(rest));
    }
    const std::size_t named = result.parameterNames.size();
    result.statements.push_back({"SELECT zulka.enable_role($1, $2)", {named, bind ? 0 : named + 1}});
    result.statements.push_back({roleSql, {}});
    result.atomic = true;
    return result;
}

}  // namespace

TranslatedSql translateOracleSql(std::string_view oracleSql) {
    if (oracleSql.size() > kMaxStatementBytes)
        throw TranslationError("The statement is longer than 1 MB (" + std::to_string(oracleSql.size()) + " bytes)");
    if (oracleSql.find('\0') != std::string_view::npos)
        throw TranslationError("The statement contains a NUL character");
    if (auto role = translateSetRole(oracleSql)) return std::move(*role);
    SqlText t(oracleSql);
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
    if (!translated->fixedValues.empty()) return translated;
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
