#pragma once

#include <libpq-fe.h>

#include <QString>

#include <utility>
#include <vector>

// Writes the rows the library reads as its session parameters into zulka.zulka_session,
// named "*BDE*" + NAME, in the given order (n_value 1, 2, ...), on the host's own session.
// Throws std::runtime_error with the server's message when the insert fails.
void writeSessionRows(PGconn* connection, const std::vector<std::pair<QString, QString>>& rows);

// What the ERP does on its own session at log-on: dates read and written as dd/mm/yyyy, and the
// company the user works for (1 when none is given). Throws std::runtime_error on failure.
void startErpSession(PGconn* connection, const QString& company);
