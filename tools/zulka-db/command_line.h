#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zulka::db_tool {

// Sizes of a generated data set: boxes per manifest, manifests, companies.
struct GenerationSize {
    std::int64_t lots = 0;
    std::int64_t manifests = 0;
    std::int64_t companies = 0;
};

enum class Action { Create, Reset, Help };

struct CommandLine {
    Action action = Action::Help;
    std::string server;    // libpq connection string without a database name
    std::string database;  // the database to create or reset
    bool demo = false;
    std::optional<GenerationSize> generate;
    std::int64_t seed = 1;
};

// Parses the arguments after the program name; throws std::invalid_argument with a message for
// the user on any mistake.
CommandLine parseCommandLine(std::span<const std::string> arguments);

// Parses "lots=N,manifests=M,companies=K".
GenerationSize parseGenerationSize(const std::string& text);

extern const char* const kUsage;

}  // namespace zulka::db_tool
