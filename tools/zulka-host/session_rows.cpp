/*
 * Runs the host's log-on statements on its own connection with PQexecParams and text parameters.
 * Each PGresult is freed by a unique_ptr with PQclear on every path. Any failure throws
 * std::runtime_error carrying libpq's message.
 */
#include "tools/zulka-host/session_rows.h"

#include <memory>
#include <stdexcept>
#include <string>

void writeSessionRows(PGconn* connection, const std::vector<std::pair<QString, QString>>& rows) {
    int order = 0;
    for (const auto& [name, value] : rows) {
        const std::string rowName = "*BDE*" + name.toStdString();
        const std::string rowValue = value.toStdString();
        // Counts from 1 in input order; for example, rows LANGUAGE and DEFAULT COMPANY get n_value
        // 1 and 2.
        const std::string rowOrder = std::to_string(++order);
        const char* params[] = {rowName.c_str(), rowValue.c_str(), rowOrder.c_str()};
        std::unique_ptr<PGresult, decltype(&PQclear)> result(
            PQexecParams(connection,
                         "INSERT INTO zulka.zulka_session (name, c_value, n_value) VALUES ($1, $2, $3)",
                         3, nullptr, params, nullptr, nullptr, 0),
            &PQclear);
        // No transaction is opened here, so rows inserted before a failing one stay written.
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
            throw std::runtime_error("cannot write the session row " + rowName + ": " +
                                     PQerrorMessage(connection));
    }
}

void startErpSession(PGconn* connection, const QString& company) {
    // An empty company falls back to code "1"; the text is cast to numeric on the server, so a
    // company that is not a number fails there with the server's message.
    const std::string code = company.isEmpty() ? std::string("1") : company.toStdString();
    const char* params[] = {code.c_str()};
    std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexecParams(connection, "SELECT zulka.set_nls_parameters(), zulka.pkg_zulka__set_empresa($1::numeric)", 1,
                     nullptr, params, nullptr, nullptr, 0),
        &PQclear);
    // A SELECT returns rows, so success is PGRES_TUPLES_OK, not PGRES_COMMAND_OK.
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        throw std::runtime_error("cannot start the ERP session: " + std::string(PQerrorMessage(connection)));
}
