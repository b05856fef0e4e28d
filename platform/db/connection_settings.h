#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zulka::db {

// Deployment settings for a connection of the library's own: where the server is, who logs on,
// and the password of the application role. Never compiled in, never logged.
//
// Read from an INI file (the path in ZULKA_SETTINGS, else <config folder>/zulka/zulka.ini with
// the config folder from XDG_CONFIG_HOME or ~/.config), section [database], keys `server`,
// `user`, `password`, `role_password`; then the environment variables ZULKA_DB_SERVER,
// ZULKA_DB_USER, ZULKA_DB_PASSWORD and ZULKA_ROLE_PASSWORD override what the file said.
// `server` is a libpq connection string ("host=... dbname=...") or URI, or a bare host name.
struct ConnectionSettings {
    std::string server;
    std::string user;
    std::string password;
    std::string rolePassword;

    // Throws DatabaseError when ZULKA_SETTINGS names a file that cannot be read or a line of
    // the file cannot be understood (the message names the file and line, never a value).
    static ConnectionSettings load();
    static ConnectionSettings fromIniText(const std::string& text, const std::string& fileName);
};

// Whether a `server` setting is a connection string ("host=db1 dbname=erp") or a URI
// ("postgresql://db1/erp", "postgres://..."), as opposed to a bare host name, IP address or
// socket folder. Told apart by syntax alone: a host name never holds '=' or "://", so one that
// merely starts with "postgres" (postgres-db.example) stays a host name.
bool isConnectionString(std::string_view server);

}  // namespace zulka::db
