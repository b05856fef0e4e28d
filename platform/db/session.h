#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <span>
#include <variant>

#include "platform/db/pg_connection.h"
#include "platform/db/sql_translation.h"
#include "platform/db/variant.h"

namespace zulka::db {

// The live connection of a Database, borrowed or owned, and the one place that sends
// statements to the server.
class Session {
public:
    Session(std::unique_ptr<pg::BorrowedConnection> borrowed) : connection_(std::move(borrowed)) {}
    Session(std::unique_ptr<pg::OwnedConnection> owned) : connection_(std::move(owned)) {}

    PGconn* handle() const;
    bool owned() const { return std::holds_alternative<std::unique_ptr<pg::OwnedConnection>>(connection_); }
    bool broken() const { return PQstatus(handle()) == CONNECTION_BAD; }

    // Runs every statement of `sql` in order with `values` (indexed like sql.parameterNames)
    // and returns the last statement's result. Atomic translations run inside a transaction
    // (or a savepoint when one is already open) and leave nothing behind when one fails.
    // `wantRows` asks for a result set: a last statement that returns none is an error.
    pg::Result run(const TranslatedSql& sql, std::span<const Variant> values, bool wantRows);

private:
    const pg::BorrowedConnection* borrowed() const;
    pg::Result takeProtectedRole(const ProtectedRole& role, const std::string& password);
    pg::Result execText(const char* sql, std::initializer_list<std::string> values, ExecStatusType expected);
    pg::Result runOne(const ServerStatement& statement, const TranslatedSql& sql, std::span<const Variant> values);
    void command(const char* text);
    [[noreturn]] void fail(const PGresult* result);

    std::variant<std::unique_ptr<pg::BorrowedConnection>, std::unique_ptr<pg::OwnedConnection>> connection_;
};

}  // namespace zulka::db
