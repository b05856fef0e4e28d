#include "platform/db/sql_translation.h"

#include <mutex>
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

// SET ROLE r IDENTIFIED BY p: the database checks the password (zulka.enable_role, which makes
// the role settable when it matches), then the role is set. The password travels as a bound
// value only, never in statement text.
void translateSetRole(SqlText& t, std::size_t set, std::size_t role, TranslatedSql& result) {
    const std::size_t end = statementEnd(t, set, t.size());
    if (end < t.size() && !onlyTrailing(t, end + 1)) t.fail(end, "More than one statement");
    const std::size_t name = t.nextSignificant(role + 1, end);
    if (name == npos || (t.kind(name) != TokenKind::Word && t.kind(name) != TokenKind::QuotedIdent))
        t.fail(role, "SET ROLE without a role name");
    const std::size_t identified = t.nextSignificant(name + 1, end);
    std::string roleSql = "SET ROLE ";
    if (t.kind(name) == TokenKind::QuotedIdent) {
        std::vector<std::string> unused;
        roleSql += sql::translateStatement(t, name, name + 1, unused).sql;
    } else {
        roleSql += t.text(name);
    }
    if (identified == npos) {
        result.statements.push_back({roleSql, {}});
        return;
    }
    const std::size_t by = t.nextSignificant(identified + 1, end);
    const std::size_t password = by == npos ? npos : t.nextSignificant(by + 1, end);
    if (!t.isWord(identified, "IDENTIFIED") || !t.isWord(by, "BY") || password == npos ||
        t.nextSignificant(password + 1, end) != npos)
        t.fail(identified, "SET ROLE must read SET ROLE <role> IDENTIFIED BY <password>");

    const std::string roleName =
        t.kind(name) == TokenKind::QuotedIdent ? unquote(t.text(name)) : std::string(t.text(name));
    ServerStatement check{"SELECT zulka.enable_role($1, $2)", {}};
    std::vector<std::string> fixed{roleName};
    std::size_t passwordParameter = 0;
    switch (t.kind(password)) {
        case TokenKind::Bind: {
            std::string bindName(t.text(password).substr(1));
            if (!bindName.empty() && bindName.front() == '"') bindName = unquote(bindName);
            result.parameterNames.push_back(bindName);
            passwordParameter = 0;
            break;
        }
        case TokenKind::Word: fixed.emplace_back(t.text(password)); break;
        case TokenKind::QuotedIdent:
        case TokenKind::String: fixed.push_back(unquote(t.text(password))); break;
        default: t.fail(password, "SET ROLE: the password must be a name, a literal or a bind variable");
    }
    const std::size_t named = result.parameterNames.size();
    check.parameters = {named + 0, fixed.size() > 1 ? named + 1 : passwordParameter};
    result.fixedValues = std::move(fixed);
    result.statements.push_back(std::move(check));
    result.statements.push_back({roleSql, {}});
    result.atomic = true;
}

}  // namespace

TranslatedSql translateOracleSql(std::string_view oracleSql) {
    if (oracleSql.size() > kMaxStatementBytes)
        throw TranslationError("The statement is longer than 1 MB (" + std::to_string(oracleSql.size()) + " bytes)");
    if (oracleSql.find('\0') != std::string_view::npos)
        throw TranslationError("The statement contains a NUL character");
    SqlText t(oracleSql);
    TranslatedSql result;
    const std::size_t first = t.nextSignificant(0, t.size());
    if (first == npos) throw TranslationError("The statement is empty");
    if (t.isWord(first, "DECLARE")) t.fail(first, "PL/SQL declarations are not supported");
    if (t.isWord(first, "BEGIN")) {
        translateBlock(t, first, result);
        return result;
    }
    if (t.isWord(first, "SET")) {
        const std::size_t role = t.nextSignificant(first + 1, t.size());
        if (role != npos && t.isWord(role, "ROLE")) {
            translateSetRole(t, first, role, result);
            return result;
        }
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
