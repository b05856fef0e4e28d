#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zulka::db {

// One server statement of a translated Oracle statement: PostgreSQL text with $1..$n, and for
// each $k the index (into TranslatedSql::parameterNames) of the bind variable it carries.
struct ServerStatement {
    std::string sql;
    std::vector<std::size_t> parameters;
};

// The result of translating one Oracle statement. Most statements become one server statement;
// a PL/SQL block of calls and DML becomes one per inner statement, run in order;
// SET ROLE ... IDENTIFIED BY becomes a role taken by proof (ProtectedRole), with no statement text.
struct ProtectedRole {
    std::string role;     // as the server names it, for the challenge and the proof
    std::string roleSql;  // the SET ROLE statement that takes it once the proof is accepted
    std::size_t password; // parameter index of the password, as in ServerStatement::parameters
};

struct TranslatedSql {
    std::vector<ServerStatement> statements;
    // Bind variables in order of first appearance, spelled as first written (":Empresa" gives
    // "Empresa"); names compare without regard to letter case, so one name written twice is one
    // parameter. For SET ROLE ... IDENTIFIED BY <password>, the password is not a name here:
    // it travels in `fixedValues`.
    std::vector<std::string> parameterNames;
    // Values the translation itself binds (the role password of SET ROLE), indexed like
    // parameterNames after its named entries: a ServerStatement parameter index p >=
    // parameterNames.size() refers to fixedValues[p - parameterNames.size()].
    std::vector<std::string> fixedValues;
    // True when the statements must succeed or fail together (a block).
    bool atomic = false;
    // SET ROLE <role> IDENTIFIED BY <password>: the session proves the password and sets the role
    // in one transaction; the password itself is never sent.
    std::optional<ProtectedRole> protectedRole;
};

// Translates one Oracle statement for PostgreSQL. Pure: no I/O, no state. Throws
// TranslationError, naming the construct, for whatever it cannot translate exactly.
TranslatedSql translateOracleSql(std::string_view oracleSql);

// translateOracleSql behind a cache keyed by the statement text. Reopening a query with the
// same text costs a lookup.
std::shared_ptr<const TranslatedSql> translateCached(const std::string& oracleSql);

// A column name reported by the server, as Oracle would report it: all-lower-case names become
// upper case and all-upper-case ones lower case (ASCII letters only); mixed case stays.
std::string oracleColumnName(std::string_view serverName);

// Statements longer than this are refused before translation.
inline constexpr std::size_t kMaxStatementBytes = 1024 * 1024;

}  // namespace zulka::db
