#pragma once

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

namespace zulka::db_tool {

// One libpq connection of this program; statements that fail throw with the server's message.
class Connection {
public:
    // Connects to `database` on the server that `serverConninfo` names.
    Connection(const std::string& serverConninfo, const std::string& database);

    // Runs one or more statements without parameters.
    void execute(const std::string& sql);
    // Runs one statement with text parameters $1, $2, ... and gives its first value ("" for none).
    std::string query(const std::string& sql, const std::vector<std::string>& parameters = {});

    // The name as a quoted SQL identifier.
    std::string identifier(const std::string& name);

private:
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn_;
};

}  // namespace zulka::db_tool
