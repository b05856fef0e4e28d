// The Oracle-to-PostgreSQL translation: statement text from anywhere in the library.
// Checks: only TranslationError is thrown; the same text translates the same way twice; each
// server statement numbers its binds $1..$n with every one present and each bind once; the
// output lexes with balanced parentheses and holds no || or DECODE; blanking the comments of the
// input leaves the code of the output (its tokens other than blanks and comments) as it was.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "platform/db/errors.h"
#include "platform/db/sql_lexer.h"
#include "platform/db/sql_translation.h"
#include "tests/fuzz/fuzz_check.h"

namespace zulka::fuzz {
namespace {

using db::sql::TokenKind;

std::string upper(std::string_view word) {
    std::string out(word);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The text with every comment replaced by blanks of the same length, line breaks kept.
std::string blankComments(std::string_view sql) {
    std::string out(sql);
    for (const auto& token : db::sql::lex(sql))
        if (token.kind == TokenKind::Comment)
            for (std::size_t i = token.offset; i < token.offset + token.text.size(); ++i)
                if (out[i] != '\n') out[i] = ' ';
    return out;
}

// $k placeholders outside literals, quoted names and comments (a $ inside a name is no placeholder).
std::set<std::size_t> placeholders(std::string_view sql) {
    std::string code(sql);
    for (const auto& token : db::sql::lex(sql))
        if (token.kind == TokenKind::String || token.kind == TokenKind::QuotedIdent || token.kind == TokenKind::Comment)
            code.replace(token.offset, token.text.size(), token.text.size(), ' ');
    auto nameChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
    };
    std::set<std::size_t> found;
    for (std::size_t i = 0; i + 1 < code.size(); ++i) {
        if (code[i] != '$' || (i > 0 && nameChar(code[i - 1]))) continue;
        std::size_t k = 0, j = i + 1;
        while (j < code.size() && code[j] >= '0' && code[j] <= '9' && k < 100000)
            k = k * 10 + static_cast<std::size_t>(code[j++] - '0');
        if (j > i + 1) found.insert(k);
    }
    return found;
}

void checkStatement(const db::ServerStatement& statement, const db::TranslatedSql& result, std::string_view input) {
    std::vector<db::sql::Token> tokens;
    try {
        tokens = db::sql::lex(statement.sql);
    } catch (const db::TranslationError& error) {
        fail(std::string("output does not lex: ") + error.what() + "\noutput: " + statement.sql, input);
    }
    int depth = 0;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const auto& token = tokens[t];
        if (token.kind == TokenKind::Punct && token.text == "(") ++depth;
        if (token.kind == TokenKind::Punct && token.text == ")")
            check(--depth >= 0, "unbalanced ) in output: " + statement.sql, input);
        check(!(token.kind == TokenKind::Operator && token.text == "||"), "|| left in output: " + statement.sql,
              input);
        if (token.kind == TokenKind::Word && upper(token.text) == "DECODE") {
            std::size_t next = t + 1;
            while (next < tokens.size() &&
                   (tokens[next].kind == TokenKind::Space || tokens[next].kind == TokenKind::Comment))
                ++next;
            check(next >= tokens.size() || tokens[next].text != "(", "DECODE left in output: " + statement.sql,
                  input);
        }
    }
    check(depth == 0, "unbalanced ( in output: " + statement.sql, input);

    const std::size_t binds = statement.parameters.size();
    std::set<std::size_t> expected;
    for (std::size_t k = 1; k <= binds; ++k) expected.insert(k);
    check(placeholders(statement.sql) == expected,
          "placeholders are not $1..$" + std::to_string(binds) + ": " + statement.sql, input);
    const std::size_t known = result.parameterNames.size() + result.fixedValues.size();
    std::set<std::size_t> distinct;
    for (const std::size_t p : statement.parameters) {
        check(p < known, "parameter index beyond the binds", input);
        check(distinct.insert(p).second, "one bind carried by two placeholders: " + statement.sql, input);
    }
}

// Inputs of the translation's open findings:
//   a server placeholder ($1) written in the statement passes through and takes a bind's value;
//   a bind right after a name (x:b) becomes part of the name (x$1);
//   DECODE as an operand of || stays untranslated;
//   || with no operand on one side stays as it is;
//   SET ROLE passes a role name that is no name (zulka_u(+)s)r) on as it stands;
//   text that starts with no statement keyword (T||T) passes through untranslated;
//   an outer join (+) written after a -- comment puts the comment before the ON condition.
bool knownOpenFinding(std::string_view input, const db::TranslatedSql& result) {
    for (const auto& statement : result.statements) {
        if (!statement.sql.starts_with("SET ROLE ")) continue;
        const std::string_view name = std::string_view(statement.sql).substr(9);
        const bool plain = !name.empty() && name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                                   "0123456789_$") == std::string_view::npos;
        const bool quoted = name.size() >= 2 && name.front() == '"' && name.back() == '"' &&
                            name.substr(1, name.size() - 2).find('"') == std::string_view::npos;
        if (!plain && !quoted) return true;
    }
    std::vector<db::sql::Token> tokens;
    try {
        tokens = db::sql::lex(input);
    } catch (const db::TranslationError&) {
        return false;
    }
    auto code = [&](std::size_t t) {
        return tokens[t].kind != TokenKind::Space && tokens[t].kind != TokenKind::Comment;
    };
    auto neighbour = [&](std::size_t t, int step) -> const db::sql::Token* {
        for (auto i = static_cast<std::ptrdiff_t>(t) + step; i >= 0 && i < static_cast<std::ptrdiff_t>(tokens.size());
             i += step)
            if (code(static_cast<std::size_t>(i))) return &tokens[static_cast<std::size_t>(i)];
        return nullptr;
    };
    static const std::set<std::string> statements = {"SELECT", "INSERT", "UPDATE", "DELETE", "BEGIN",
                                                     "DECLARE", "WITH", "SET", "CALL", "MERGE"};
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (!code(t)) continue;
        if (tokens[t].kind != TokenKind::Word || !statements.count(upper(tokens[t].text))) return true;
        if (upper(tokens[t].text) == "SET") {  // only SET ROLE is a statement the translation knows
            const auto* next = neighbour(t, 1);
            if (!next || upper(next->text) != "ROLE") return true;
        }
        break;
    }
    bool decode = false, concatenation = false;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const auto& token = tokens[t];
        if (!code(t) || token.kind == TokenKind::String || token.kind == TokenKind::QuotedIdent) continue;
        const auto next = token.offset + token.text.size();
        if (token.text.ends_with('$') && next < input.size() && input[next] >= '0' && input[next] <= '9') return true;
        for (std::size_t i = 0; i + 1 < token.text.size(); ++i)
            if (token.text[i] == '$' && token.text[i + 1] >= '0' && token.text[i + 1] <= '9') return true;
        if (token.kind == TokenKind::Bind && t > 0 &&
            (tokens[t - 1].kind == TokenKind::Word || tokens[t - 1].kind == TokenKind::Number ||
             tokens[t - 1].kind == TokenKind::QuotedIdent || tokens[t - 1].kind == TokenKind::Bind ||
             tokens[t - 1].text.ends_with('$')))
            return true;
        decode = decode || (token.kind == TokenKind::Word && upper(token.text) == "DECODE");
        if (token.kind == TokenKind::Operator && token.text == "||") {
            concatenation = true;
            const auto* before = neighbour(t, -1);
            const auto* after = neighbour(t, 1);
            static const std::set<std::string> keywords = {
                "SELECT", "WHERE", "AND", "OR", "NOT", "FROM", "BY", "ON", "WHEN", "THEN", "ELSE",
                "SET", "VALUES", "RETURN", "IN", "IS", "LIKE", "CASE", "DISTINCT", "END", "AS"};
            auto keyword = [&](const db::sql::Token* side) {
                return side && side->kind == TokenKind::Word && keywords.count(upper(side->text));
            };
            auto operand = [&](const db::sql::Token* side) {
                return side && side->kind != TokenKind::Punct && side->kind != TokenKind::Operator && !keyword(side);
            };
            // Two operands in a row before it ("a.nome X || y") is no expression either.
            const auto* beforeThat = before ? neighbour(static_cast<std::size_t>(before - tokens.data()), -1) : nullptr;
            if (operand(before) && operand(beforeThat) && before->kind != TokenKind::Punct &&
                beforeThat->text != ")")
                return true;
            if (!operand(before) || !operand(after)) return true;
        }
    }
    const bool lineComment = std::any_of(tokens.begin(), tokens.end(), [](const db::sql::Token& token) {
        return token.kind == TokenKind::Comment && token.text.starts_with("--");
    });
    return (decode && concatenation) || (lineComment && input.find("(+)") != std::string_view::npos);
}

// The names the translation gives derived tables (zulka_dt7) count from where they stand, so
// blanking a comment may renumber them; nothing outside the statement sees them.
std::string withoutDerivedTableNumbers(std::string sql) {
    static constexpr std::string_view prefix = "zulka_dt";
    for (auto at = sql.find(prefix); at != std::string::npos; at = sql.find(prefix, at + prefix.size())) {
        auto end = at + prefix.size();
        while (end < sql.size() && sql[end] >= '0' && sql[end] <= '9') ++end;
        sql.erase(at + prefix.size(), end - at - prefix.size());
    }
    return sql;
}

// The tokens of a statement that are code, blanks and comments left out.
std::vector<std::string> codeTokens(std::string_view sql) {
    std::vector<std::string> code;
    for (const auto& token : db::sql::lex(sql))
        if (token.kind != TokenKind::Space && token.kind != TokenKind::Comment)
            code.push_back(withoutDerivedTableNumbers(std::string(token.text)));
    return code;
}

bool sameTranslation(const db::TranslatedSql& a, const db::TranslatedSql& b) {
    if (a.statements.size() != b.statements.size() || a.parameterNames != b.parameterNames ||
        a.fixedValues != b.fixedValues || a.atomic != b.atomic)
        return false;
    for (std::size_t i = 0; i < a.statements.size(); ++i)
        if (a.statements[i].sql != b.statements[i].sql || a.statements[i].parameters != b.statements[i].parameters)
            return false;
    return true;
}

}  // namespace
}  // namespace zulka::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zulka;
    const std::string_view input = fuzz::text(data, size);
    db::TranslatedSql result;
    try {
        result = db::translateOracleSql(input);
    } catch (const db::TranslationError&) {
        return 0;
    }
    if (fuzz::skipKnownFindings() && fuzz::knownOpenFinding(input, result)) return 0;
    fuzz::check(fuzz::sameTranslation(result, db::translateOracleSql(input)), "not deterministic", input);
    std::set<std::size_t> used;
    for (const auto& statement : result.statements) {
        fuzz::checkStatement(statement, result, input);
        used.insert(statement.parameters.begin(), statement.parameters.end());
    }
    // SET ROLE ... IDENTIFIED BY :p sends no statement with the password: the session proves it.
    if (result.protectedRole) used.insert(result.protectedRole->password);
    for (std::size_t p = 0; p < result.parameterNames.size(); ++p)
        fuzz::check(used.count(p) == 1, "bind :" + result.parameterNames[p] + " reaches no statement", input);

    std::string blanked(input);
    try {
        blanked = fuzz::blankComments(input);
    } catch (const db::TranslationError&) {
        // SET ROLE ... IDENTIFIED BY takes the rest of the text as the password, unlexed.
    }
    if (blanked != input) {
        db::TranslatedSql withoutComments;
        try {
            withoutComments = db::translateOracleSql(blanked);
        } catch (const db::TranslationError& error) {
            fuzz::fail(std::string("refused once its comments are blanked: ") + error.what(), input);
        }
        fuzz::check(withoutComments.statements.size() == result.statements.size(),
                    "blanking comments changes the number of statements", input);
        for (std::size_t i = 0; i < result.statements.size(); ++i)
            fuzz::check(fuzz::codeTokens(result.statements[i].sql) == fuzz::codeTokens(withoutComments.statements[i].sql),
                        "blanking comments changes the output:\n  " + result.statements[i].sql + "\n  " +
                            withoutComments.statements[i].sql,
                        input);
    }
    return 0;
}
