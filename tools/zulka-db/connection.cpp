/*
 * Wraps one libpq connection. The constructor connects and discards server notices; execute and
 * query run statements and turn any failed result into std::runtime_error through check;
 * identifier quotes names for statements built as text. Results and escaped strings are held in
 * unique_ptrs with libpq's release functions, so they are freed on every path, including when an
 * exception is thrown.
 */
#include "tools/zulka-db/connection.h"

#include <stdexcept>

namespace zulka::db_tool {
namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Any status other than command OK or tuples OK counts as a failure. The result's own message is
// preferred, and the connection's message is used when it is empty, as with a null result.
void check(PGconn* conn, const Result& result) {
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const char* message = PQresultErrorMessage(result.get());
        throw std::runtime_error(message && *message ? message : PQerrorMessage(conn));
    }
}

}  // namespace

Connection::Connection(const std::string& serverConninfo, const std::string& database)
    : conn_(nullptr, &PQfinish) {
    // The first dbname is read as a whole connection string; the later one only names the
    // database, overriding whatever the string says.
    const char* keywords[] = {"dbname", "dbname", "application_name", nullptr};
    const char* values[] = {serverConninfo.c_str(), database.c_str(), "zulka-db", nullptr};
    // The final 1 enables the dbname expansion described above. PQconnectdbParams returns null
    // only when it cannot allocate; other failures show up in PQstatus.
    conn_.reset(PQconnectdbParams(keywords, values, 1));
    if (!conn_) throw std::runtime_error("out of memory while connecting");
    if (PQstatus(conn_.get()) != CONNECTION_OK)
        throw std::runtime_error("cannot connect to database " + database + ": " +
                                 PQerrorMessage(conn_.get()));
    // The empty processor drops server notices, which libpq would otherwise print to stderr.
    PQsetNoticeProcessor(
        conn_.get(), [](void*, const char*) {}, nullptr);
}

void Connection::execute(const std::string& sql) {
    // PQexec accepts several statements separated by semicolons and returns the result of the last
    // one.
    const Result result(PQexec(conn_.get(), sql.c_str()), &PQclear);
    check(conn_.get(), result);
}

std::string Connection::query(const std::string& sql, const std::vector<std::string>& parameters) {
    std::vector<const char*> values;
    for (const auto& parameter : parameters) values.push_back(parameter.c_str());
    // Parameters are sent as text with their types left for the server to infer (null type array),
    // and the result comes back in text format (0).
    const Result result(PQexecParams(conn_.get(), sql.c_str(), static_cast<int>(values.size()), nullptr,
                                     values.data(), nullptr, nullptr, 0),
                        &PQclear);
    check(conn_.get(), result);
    // No rows, no columns and a null first value all give an empty string, which callers cannot
    // tell apart from an empty text value.
    if (PQntuples(result.get()) < 1 || PQnfields(result.get()) < 1 || PQgetisnull(result.get(), 0, 0))
        return {};
    return PQgetvalue(result.get(), 0, 0);
}

std::string Connection::identifier(const std::string& name) {
    std::unique_ptr<char, decltype(&PQfreemem)> quoted(
        PQescapeIdentifier(conn_.get(), name.c_str(), name.size()), &PQfreemem);
    // PQescapeIdentifier returns null when it fails, for example on a name that is not valid in
    // the connection's encoding.
    if (!quoted) throw std::runtime_error("invalid name '" + name + "': " + PQerrorMessage(conn_.get()));
    return quoted.get();
}

}  // namespace zulka::db_tool
