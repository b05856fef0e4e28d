/*
 * Finds the role password in the environment variable ZULKA_ROLE_PASSWORD, or else in a KEY=VALUE
 * settings file named by ZULKA_SETTINGS. The file is read line by line: each line is trimmed,
 * blank, comment and section lines are skipped, and the key left of the first '=' is normalized
 * before it is compared. When the key appears more than once, the last value wins.
 */
#include "tools/zulka-db/role_password.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace zulka::db_tool {
namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    // Example: "  abc \r" gives first 2 and last 4, so substr(2, 3) yields "abc".
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Keys compare without regard to case, and "role password" equals "role_password".
std::string normalizedKey(std::string key) {
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) {
        // Example: "Role-Password" becomes "role_password".
        return c == ' ' || c == '-' ? '_' : static_cast<char>(std::tolower(c));
    });
    return key;
}

std::optional<std::string> fromSettingsFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the settings file " + path + " (ZULKA_SETTINGS)");
    std::optional<std::string> password;
    std::string line;
    while (std::getline(in, line)) {
        const auto text = trimmed(line);
        if (text.empty() || text.front() == '#' || text.front() == ';' || text.front() == '[') continue;
        const auto eq = text.find('=');
        if (eq == std::string::npos) continue;
        // Only the first '=' splits the line, so a value may itself contain '='.
        if (normalizedKey(trimmed(text.substr(0, eq))) == "role_password") password = trimmed(text.substr(eq + 1));
    }
    return password;
}

}  // namespace

std::optional<std::string> rolePasswordSetting() {
    std::optional<std::string> password;
    if (const char* value = std::getenv("ZULKA_ROLE_PASSWORD")) password = value;
    else if (const char* path = std::getenv("ZULKA_SETTINGS"); path && *path) password = fromSettingsFile(path);
    if (password && password->empty()) throw std::runtime_error("the role password setting is empty");
    return password;
}

}  // namespace zulka::db_tool
