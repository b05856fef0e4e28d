/*
 * Builds ConnectionSettings from an INI text and the environment. load picks the file path, reads
 * the whole file and passes it to fromIniText, then lets each non-empty environment variable
 * replace its field. fromIniText keeps only keys of the [database] section and rejects malformed
 * lines and unknown keys with an error naming the file and line.
 */
#include "platform/db/connection_settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/db/errors.h"

namespace zulka::db {
namespace {

// Strips spaces, tabs and the CR of a CR LF line end from both sides; text of blanks only gives an
// empty string.
std::string trim(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    const auto end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

// ASCII letters only; section and key names are compared in lower case, while values keep their
// case.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A variable set to the empty string counts as unset.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Empty when neither variable is set, and load then reads no file.
std::string defaultSettingsPath() {
    if (const char* config = environment("XDG_CONFIG_HOME")) return std::string(config) + "/zulka/zulka.ini";
    if (const char* home = environment("HOME")) return std::string(home) + "/.config/zulka/zulka.ini";
    return {};
}

}  // namespace

ConnectionSettings ConnectionSettings::fromIniText(const std::string& text, const std::string& fileName) {
    ConnectionSettings settings;
    std::istringstream lines(text);
    std::string line, section;
    // number counts every line, blank and comment lines included, so it matches the line an editor
    // shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string content = trim(line);
        if (content.empty() || content[0] == ';' || content[0] == '#') continue;
        if (content.front() == '[' && content.back() == ']') {
            section = lower(trim(std::string_view(content).substr(1, content.size() - 2)));
            continue;
        }
        const auto equals = content.find('=');
        // A line without '=' is refused in any section, not only in [database].
        if (equals == std::string::npos)
            throw DatabaseError("Settings file " + fileName + ", line " + std::to_string(number) +
                                ": expected key = value");
        if (section != "database") continue;
        const std::string key = lower(trim(std::string_view(content).substr(0, equals)));
        // Split at the first '=', so a value may itself hold '='; a key given twice keeps its last
        // value.
        std::string value = trim(std::string_view(content).substr(equals + 1));
        if (key == "server") settings.server = std::move(value);
        else if (key == "user") settings.user = std::move(value);
        else if (key == "password") settings.password = std::move(value);
        else if (key == "role_password") settings.rolePassword = std::move(value);
        else
            throw DatabaseError("Settings file " + fileName + ", line " + std::to_string(number) +
                                ": unknown key \"" + key + "\" in [database]");
    }
    return settings;
}

bool isConnectionString(std::string_view server) {
    return server.find('=') != std::string_view::npos || server.starts_with("postgresql://") ||
           server.starts_with("postgres://");
}

ConnectionSettings ConnectionSettings::load() {
    ConnectionSettings settings;
    const char* explicitPath = environment("ZULKA_SETTINGS");
    const std::string path = explicitPath ? explicitPath : defaultSettingsPath();
    if (!path.empty()) {
        std::ifstream file(path);
        // A path named by ZULKA_SETTINGS must be readable; a default file that cannot be opened
        // just leaves the settings empty.
        if (!file && explicitPath) throw DatabaseError("Cannot read the settings file " + path);
        if (file) {
            std::ostringstream text;
            text << file.rdbuf();
            settings = fromIniText(text.str(), path);
        }
    }
    if (const char* value = environment("ZULKA_DB_SERVER")) settings.server = value;
    if (const char* value = environment("ZULKA_DB_USER")) settings.user = value;
    if (const char* value = environment("ZULKA_DB_PASSWORD")) settings.password = value;
    if (const char* value = environment("ZULKA_ROLE_PASSWORD")) settings.rolePassword = value;
    return settings;
}

}  // namespace zulka::db
