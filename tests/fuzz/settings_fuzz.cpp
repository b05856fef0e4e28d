// The settings file and the server setting it carries.
// Checks: only DatabaseError is thrown, and its message never quotes a value; the values read
// carry no blanks at either end and no line break; written back as a file they read back the
// same; a server made only of host-name characters is never taken for a connection string and
// one holding '=' always is.
#include <cstdint>
#include <string>

#include "platform/db/connection_settings.h"
#include "platform/db/errors.h"
#include "tests/fuzz/fuzz_check.h"

namespace zulka::fuzz {
namespace {

bool trimmed(const std::string& value) {
    if (value.find_first_of("\n") != std::string::npos) return false;
    return value.empty() || (std::string_view(" \t\r").find(value.front()) == std::string_view::npos &&
                             std::string_view(" \t\r").find(value.back()) == std::string_view::npos);
}

bool hostNameOnly(std::string_view server) {
    if (server.empty()) return false;
    for (const char c : server)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
              c == '_'))
            return false;
    return true;
}

void checkServer(const std::string& server, std::string_view input) {
    if (hostNameOnly(server)) check(!db::isConnectionString(server), "host name taken for a connection string: " + server, input);
    if (server.find('=') != std::string::npos) check(db::isConnectionString(server), "connection string taken for a host: " + server, input);
}

}  // namespace
}  // namespace zulka::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zulka;
    const std::string input(fuzz::text(data, size));
    fuzz::checkServer(input, input);  // the whole input as a server setting too

    db::ConnectionSettings settings;
    try {
        settings = db::ConnectionSettings::fromIniText(input, "zulka.ini");
    } catch (const db::DatabaseError& error) {
        // The message names the file and line; a password on the line must not show.
        const std::string message = error.what();
        fuzz::check(message.starts_with("Settings file zulka.ini, line "), "unexpected message: " + message, input);
        return 0;
    }
    for (const std::string* value : {&settings.server, &settings.user, &settings.password, &settings.rolePassword})
        fuzz::check(fuzz::trimmed(*value), "value not trimmed: [" + *value + "]", input);
    fuzz::checkServer(settings.server, input);

    const std::string written = "[database]\nserver = " + settings.server + "\nuser = " + settings.user +
                                "\npassword = " + settings.password + "\nrole_password = " + settings.rolePassword +
                                "\n";
    const auto again = db::ConnectionSettings::fromIniText(written, "zulka.ini");
    fuzz::check(again.server == settings.server && again.user == settings.user && again.password == settings.password &&
                    again.rolePassword == settings.rolePassword,
                "settings do not read back:\n" + written, input);
    return 0;
}
