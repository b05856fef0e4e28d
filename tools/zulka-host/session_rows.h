#pragma once

#include <libpq-fe.h>

#include <QString>

#include <utility>
#include <vector>

// Writes the rows the library reads as its session parameters into zulka.zulka_session,
// named "*BDE*" + NAME, in the given order (n_value 1, 2, ...), on the host's own session.
// Throws std::runtime_error with the server's message when the insert fails.
void writeSessionRows(PGconn* connection, const std::vector<std::pair<QString, QString>>& rows);
