// zulka-db: creates, resets and fills the host database for the tests, the benchmarks and the demo.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection_settings.h"
#include "tools/zulka-db/command_line.h"
#include "tools/zulka-db/host_database.h"

int main(int argc, char** argv) {
    using namespace zulka::db_tool;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        const CommandLine line = parseCommandLine(arguments);
        if (line.action == Action::Help) {
            std::cout << kUsage;
            return 0;
        }
        // The role password is a deployment setting, read as the library reads it.
        const auto settings = zulka::db::ConnectionSettings::load();
        std::optional<std::string> rolePassword;
        if (!settings.rolePassword.empty()) rolePassword = settings.rolePassword;
        buildHostDatabase(line, rolePassword, std::cout);
        return 0;
    } catch (const std::invalid_argument& e) {
        std::cerr << "zulka-db: " << e.what() << "\n\n" << kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "zulka-db: " << e.what() << '\n';
        return 1;
    }
}
