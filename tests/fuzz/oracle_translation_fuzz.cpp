// The Oracle-to-PostgreSQL translation: statement text from anywhere in the library.
// Checks: only TranslationError is thrown; the same text translates the same way twice; each
// server statement numbers its binds $1..$n with every one present and each bind once; the
// output lexes with balanced parentheses, holds no || or DECODE and nothing the server's lexer reads
// otherwise; blanking the comments of the input leaves the code of the output (its tokens other
// than blanks and comments) as it was.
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

// $k placeholders outside literals, quoted names and comments (a $ inside a name is no placeholder;
// the server reads every byte from 0x80 up as part of a name).
std::set<std::size_t> placeholders(std::string_view sql) {
    std::string code(sql);
    for (const auto& token : db::sql::lex(sql))
        if (token.kind == TokenKind::String || token.kind == TokenKind::QuotedIdent || token.kind == TokenKind::Comment)
            code.replace(token.offset, token.text.size(), token.text.size(), ' ');
    auto nameChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
               static_cast<unsigned char>(c) >= 0x80;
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

// Whether every run of backslashes in a literal is doubled: E'..' read by the server then holds the
// text of the Oracle literal it was written for.
bool backslashesDoubled(std::string_view literal) {
    for (std::size_t i = 0; i < literal.size();) {
        std::size_t run = 0;
        while (i < literal.size() && literal[i] == '\\') ++run, ++i;
        if (run % 2) return false;
        if (!run) ++i;
    }
    return true;
}

// What the server's lexer reads otherwise than this one at token t, or null: a comment the server
// nests, # (an operator there) in a name, the server's escape, bit and Unicode literals.
const char* serverReadsOtherwise(const std::vector<db::sql::Token>& tokens, std::size_t t) {
    const auto& token = tokens[t];
    if (token.kind == TokenKind::Comment && token.text.starts_with("/*") &&
        token.text.find("/*", 2) != std::string_view::npos)
        return "a comment the server reads as nested";
    if (token.kind != TokenKind::Word) return nullptr;
    if (token.text.find('#') != std::string_view::npos) return "# in a name";
    if (token.text.size() != 1 || t + 1 == tokens.size()) return nullptr;
    const char letter = upper(token.text)[0];
    const auto& next = tokens[t + 1];
    if (letter == 'E' && next.kind == TokenKind::String && !backslashesDoubled(next.text))
        return "an escape literal that does not read as its Oracle text";
    if ((letter == 'B' || letter == 'X') && next.kind == TokenKind::String) return "a bit-string literal";
    if (letter == 'U' && next.kind == TokenKind::Operator && next.text == "&" && t + 2 < tokens.size() &&
        (tokens[t + 2].kind == TokenKind::String || tokens[t + 2].kind == TokenKind::QuotedIdent))
        return "a Unicode-escaped literal";
    return nullptr;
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
        if (const char* other = serverReadsOtherwise(tokens, t))
            fail(std::string("the server reads the output otherwise (") + other + "): " + statement.sql, input);
        // s.decode(...) is a function of schema s, not Oracle's DECODE.
        if (token.kind == TokenKind::Word && upper(token.text) == "DECODE" && (t == 0 || tokens[t - 1].text != ".")) {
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
