#pragma once

#include <optional>
#include <string>

#include "tools/zulka-db/command_line.h"

namespace zulka::db_tool {

// Creates (or, for reset, drops and re-creates) the host database the command line names,
// with its schemas, functions, role and data. Progress goes to `log`.
void buildHostDatabase(const CommandLine& line, const std::optional<std::string>& rolePassword,
                       std::ostream& log);

}  // namespace zulka::db_tool
