#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zulka::db {

// Lines of a text separated by LF or CR LF; a final line break adds no empty line.
std::vector<std::string> splitLines(std::string_view text);

// ASCII letters compared without regard to case, as names and aliases are matched.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zulka::db
