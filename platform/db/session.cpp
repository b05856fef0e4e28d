/*
 * Holds either a borrowed or an owned libpq connection and sends every statement through it. run
 * is the entry point. It refuses a broken connection, keeps notices routed for the duration of the
 * call and either enables a protected role or runs each translated statement through runOne.
 * Multi-statement atomic translations are wrapped in a transaction or savepoint that is rolled
 * back on failure. Every server error passes through fail: a dead connection becomes
 * ConnectionLost, which is rethrown without rollback attempts, and anything else becomes
 * DatabaseError with the server's diagnostics.
 */
#include "platform/db/session.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/db/errors.h"
#include "platform/db/number_text.h"
#include "platform/db/role_proof.h"

namespace zulka::db {
namespace {

// Numbers and dates go typed, as Oracle binds them (NUMBER, DATE). Text goes untyped: the
// server takes it as whatever the context needs, as Oracle converts a string bound against a
// number column.
constexpr Oid kNumericOid = 1700;
constexpr Oid kBigintOid = 20;
constexpr Oid kTimestampOid = 1114;
constexpr Oid kBoolOid = 16;
constexpr Oid kUnknownOid = 0;

// A missing result or a missing diagnostic field gives an empty string instead of a null pointer.
std::string field(const PGresult* result, int code) {
    const char* value = result ? PQresultErrorField(result, code) : nullptr;
    return value ? value : "";
}

}  // namespace

PGconn* Session::handle() const {
    return std::visit([](const auto& connection) { return connection->get(); }, connection_);
}

void Session::fail(const PGresult* result) {
    // A dead connection is reported before any result fields are read; trailing newlines and
    // spaces are trimmed from libpq's message.
    if (broken()) {
        std::string message = PQerrorMessage(handle());
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        throw ConnectionLost("Connection to the database server was lost: " + message, "08006");
    }
    std::string primary = field(result, PG_DIAG_MESSAGE_PRIMARY);
    // When there is no primary message, the full result message is used, or the connection's
    // message when there is no result at all.
    if (primary.empty()) primary = result ? PQresultErrorMessage(result) : PQerrorMessage(handle());
    throw DatabaseError(primary, field(result, PG_DIAG_SQLSTATE), field(result, PG_DIAG_MESSAGE_DETAIL),
                        field(result, PG_DIAG_MESSAGE_HINT));
}

void Session::command(const char* text) {
    const pg::Result result(PQexec(handle(), text));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) fail(result.get());
}

pg::Result Session::runOne(const ServerStatement& statement, const TranslatedSql& sql,
                           std::span<const Variant> values) {
    // Each entry maps a server placeholder to an index: indexes below parameterNames.size() select
    // from values, and higher ones select fixedValues; with two names, index 3 is fixedValues[1].
    const std::size_t count = statement.parameters.size();
    // texts is sized before the loop and never grows, so the c_str pointers stored in pointers
    // stay valid until PQexecParams returns.
    std::vector<std::string> texts(count);
    std::vector<const char*> pointers(count, nullptr);
    std::vector<Oid> types(count, kUnknownOid);
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t index = statement.parameters[k];
        if (index >= sql.parameterNames.size()) {
            pointers[k] = sql.fixedValues.at(index - sql.parameterNames.size()).c_str();
            continue;
        }
        const Variant& value = values[index];
        switch (value.type()) {
            // A null Variant leaves a null pointer and the unknown type, which libpq sends as SQL
            // NULL.
            case Variant::Type::Null: continue;
            case Variant::Type::DateTime:
                texts[k] = value.toDateTime().toIsoString();
                types[k] = kTimestampOid;
                break;
            case Variant::Type::Boolean:
                texts[k] = value.toBool() ? "true" : "false";
                types[k] = kBoolOid;
                break;
            case Variant::Type::Float:
                texts[k] = formatDouble(value.toDouble());
                types[k] = kNumericOid;
                break;
            case Variant::Type::Integer:
                texts[k] = value.toString();
                types[k] = kBigintOid;
                break;
            case Variant::Type::Text: texts[k] = value.toString(); break;
        }
        pointers[k] = texts[k].c_str();
    }
    // Parameters and results both use text format.
    pg::Result result(PQexecParams(handle(), statement.sql.c_str(), static_cast<int>(count), types.data(),
                                   pointers.data(), nullptr, nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(result.get());
    return result;
}

const pg::BorrowedConnection* Session::borrowed() const {
    const auto* borrowed = std::get_if<std::unique_ptr<pg::BorrowedConnection>>(&connection_);
    return borrowed ? borrowed->get() : nullptr;
}

// With no type array, every value goes untyped and the server infers its type from context.
pg::Result Session::execText(const char* sql, std::initializer_list<std::string> values, ExecStatusType expected) {
    std::vector<const char*> pointers;
    for (const std::string& value : values) pointers.push_back(value.c_str());
    pg::Result result(PQexecParams(handle(), sql, static_cast<int>(pointers.size()), nullptr, pointers.data(), nullptr,
                                   nullptr, 0));
    if (PQresultStatus(result.get()) != expected) fail(result.get());
    return result;
}

// Challenge, proof, SET ROLE, in one transaction (a savepoint inside an open one): the grant that
// the proof earns is revoked before the transaction commits, so no other session ever sees it,
// and the password never leaves this process.
pg::Result Session::takeProtectedRole(const ProtectedRole& role, const std::string& password) {
    // An idle connection gets its own transaction; in any other state the work is nested in a
    // savepoint.
    const bool transaction = PQtransactionStatus(handle()) == PQTRANS_IDLE;
    command(transaction ? "BEGIN" : "SAVEPOINT zulka_role");
    try {
        const pg::Result challenge =
            execText("SELECT sal, iteracoes, desafio FROM zulka.role_challenge($1)", {role.role}, PGRES_TUPLES_OK);
        // Exactly one row of three columns is accepted: salt, iterations and challenge, with salt
        // and challenge in hex.
        if (PQntuples(challenge.get()) != 1 || PQnfields(challenge.get()) != 3)
            throw DatabaseError("The server sent no challenge for role " + role.role);
        std::string serverName = role.role;
        // Only ASCII letters are lowered, matching the lower-case name that roleProof expects.
        for (char& c : serverName)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const std::string proof = toHex(roleProof(serverName, password, fromHex(PQgetvalue(challenge.get(), 0, 0)),
                                                  std::atoi(PQgetvalue(challenge.get(), 0, 1)),
                                                  fromHex(PQgetvalue(challenge.get(), 0, 2))));
        execText("SELECT zulka.enable_role($1, $2)", {role.role, proof}, PGRES_TUPLES_OK);
        // The role statement runs with no parameters and must be a command; its result is what run
        // returns.
        pg::Result done = execText(role.roleSql.c_str(), {}, PGRES_COMMAND_OK);
        command(transaction ? "COMMIT" : "RELEASE SAVEPOINT zulka_role");
        return done;
    } catch (const ConnectionLost&) {
        throw;
    } catch (...) {
        if (transaction) {
            // The rollback results are discarded so that the exception already in flight is the
            // one reported.
            PQclear(PQexec(handle(), "ROLLBACK"));
        } else {
            PQclear(PQexec(handle(), "ROLLBACK TO SAVEPOINT zulka_role"));
            PQclear(PQexec(handle(), "RELEASE SAVEPOINT zulka_role"));
        }
        throw;
    }
}

pg::Result Session::run(const TranslatedSql& sql, std::span<const Variant> values, bool wantRows) {
    // Fails at once with ConnectionLost instead of sending anything on a dead connection.
    if (broken()) fail(nullptr);
    // Kept for the whole call, including the protected-role path; for an owned connection
    // borrowed() passes null.
    const pg::NoticeRoute notices(borrowed());
    if (sql.protectedRole) {
        // The password index uses the same scheme as runOne: values when below the name count,
        // fixedValues otherwise.
        const std::size_t index = sql.protectedRole->password;
        const std::size_t named = sql.parameterNames.size();
        const Variant& bound = index < named ? values[index] : Variant();
        return takeProtectedRole(*sql.protectedRole,
                                 index < named ? bound.toString() : sql.fixedValues.at(index - named));
    }
    // A single statement or a non-atomic translation runs without any BEGIN or savepoint.
    const bool guard = sql.atomic && sql.statements.size() > 1;
    const PGTransactionStatusType state = PQtransactionStatus(handle());
    // When the transaction state is neither idle nor in a transaction, neither a transaction nor a
    // savepoint is opened.
    const bool savepoint = guard && state == PQTRANS_INTRANS;
    const bool transaction = guard && state == PQTRANS_IDLE;
    if (transaction) command("BEGIN");
    if (savepoint) command("SAVEPOINT zulka_block");
    pg::Result last;
    try {
        for (const auto& statement : sql.statements) last = runOne(statement, sql, values);
        if (transaction) command("COMMIT");
        if (savepoint) command("RELEASE SAVEPOINT zulka_block");
    } catch (const ConnectionLost&) {
        throw;
    } catch (...) {
        // Undo what the block did; the first failure is the one reported.
        if (transaction) PQclear(PQexec(handle(), "ROLLBACK"));
        if (savepoint) {
            PQclear(PQexec(handle(), "ROLLBACK TO SAVEPOINT zulka_block"));
            PQclear(PQexec(handle(), "RELEASE SAVEPOINT zulka_block"));
        }
        throw;
    }
    // The row check runs after COMMIT, so the statements stay applied even when this error is
    // thrown.
    if (wantRows && PQresultStatus(last.get()) != PGRES_TUPLES_OK)
        throw DatabaseError("The statement returned no result set");
    return last;
}

}  // namespace zulka::db
