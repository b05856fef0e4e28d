#pragma once

#include <stdexcept>
#include <string>

namespace zulka::db {

// Every failure of the database layer: a statement the server rejected, a statement the
// translation cannot take, a bad parameter, a closed dataset. what() is the server's own
// message text when the server produced it, word for word, so that the error translation of
// the database can read it.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message, std::string sqlState = {}, std::string detail = {},
                           std::string hint = {})
        : std::runtime_error(message), sqlState_(std::move(sqlState)), detail_(std::move(detail)),
          hint_(std::move(hint)) {}

    const std::string& sqlState() const { return sqlState_; }  // five characters, or empty
    const std::string& detail() const { return detail_; }
    const std::string& hint() const { return hint_; }

private:
    std::string sqlState_;
    std::string detail_;
    std::string hint_;
};

// The connection to the server broke (server stopped, session terminated, network gone).
class ConnectionLost : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// A statement the Oracle-to-PostgreSQL translation cannot take; the message names the
// construct and where it stands (line and column), never the statement's values.
class TranslationError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

}  // namespace zulka::db
