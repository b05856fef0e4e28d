#pragma once

#include <optional>
#include <string>

namespace zulka::db_tool {

// The password of the role ZULKA_USER, a deployment setting: the environment variable
// ZULKA_ROLE_PASSWORD, else the key role_password of the settings file that ZULKA_SETTINGS
// names (lines KEY=VALUE; # starts a comment; [sections] are ignored). Nothing when neither is
// set; throws when the settings file cannot be read or the password is empty.
std::optional<std::string> rolePasswordSetting();

}  // namespace zulka::db_tool
