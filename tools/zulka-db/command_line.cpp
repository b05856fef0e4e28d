/*
 * Turns the tool's arguments into a CommandLine, rejecting every mistake with a
 * std::invalid_argument message meant for the user. parseCommandLine walks the arguments once,
 * taking an option's value from the following argument, and hands the text of --generate to
 * parseGenerationSize. Only after the whole list is read does it check the rules that tie options
 * together. Both parsers read their numbers through parseInteger, which accepts only a complete
 * decimal number within inclusive bounds.
 */
#include "tools/zulka-db/command_line.h"

#include <charconv>
#include <limits>
#include <map>
#include <stdexcept>

namespace zulka::db_tool {

const char* const kUsage =
    "usage: zulka-db --server CONNINFO --database NAME create|reset [--demo | --generate SIZES [--seed S]]\n"
    "       zulka-db --help\n"
    "\n"
    "Creates the host database NAME on the PostgreSQL server CONNINFO (a libpq connection\n"
    "string without dbname) with orafce, the zulka schemas, their functions and the role\n"
    "ZULKA_USER, and loads data into it.\n"
    "\n"
    "  create              create the database; fails when it already exists\n"
    "  reset               drop the database (closing its sessions) and create it again\n"
    "  --demo              load the demo data set\n"
    "  --generate SIZES    generate a data set: lots=N,manifests=M,companies=K\n"
    "                      (N boxes on each of M manifests, spread over K companies)\n"
    "  --seed S            seed of the generated data (default 1); one seed, one data set\n"
    "\n"
    "The password of ZULKA_USER is the deployment setting the library reads: the environment\n"
    "variable ZULKA_ROLE_PASSWORD, else role_password in section [database] of the settings\n"
    "file (ZULKA_SETTINGS, else ~/.config/zulka/zulka.ini). The database keeps only its hash;\n"
    "without the setting the role cannot be enabled.\n";

namespace {

std::int64_t parseInteger(const std::string& text, const std::string& what, std::int64_t minimum,
                          std::int64_t maximum) {
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    // from_chars must consume the whole text, so "12x", " 12" and "+12" are rejected. A number too
    // large for int64 fails with result_out_of_range and gets the same message.
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end)
        throw std::invalid_argument(what + " must be a whole number, not '" + text + "'");
    // Both bounds are inclusive: with 1 and 9999, "0" and "10000" fail while "1" and "9999" pass.
    if (value < minimum || value > maximum)
        throw std::invalid_argument(what + " must lie between " + std::to_string(minimum) + " and " +
                                    std::to_string(maximum));
    return value;
}

}  // namespace

GenerationSize parseGenerationSize(const std::string& text) {
    // Limits keep the keys inside their columns: manifest ids times boxes fit numeric(14).
    static const std::map<std::string, std::pair<std::int64_t GenerationSize::*, std::int64_t>> keys = {
        {"lots", {&GenerationSize::lots, 10'000'000}},
        {"manifests", {&GenerationSize::manifests, 100'000}},
        {"companies", {&GenerationSize::companies, 9'999}},
    };
    GenerationSize size;
    std::map<std::string, bool> seen;
    std::size_t start = 0;
    // Using <= lets an empty trailing item be read and rejected instead of ignored: "lots=5,"
    // yields a last item "" with no '=', which throws. An empty text fails the same way.
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const auto item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto eq = item.find('=');
        const auto key = item.substr(0, eq);
        const auto found = keys.find(key);
        if (eq == std::string::npos || found == keys.end())
            throw std::invalid_argument("--generate expects lots=N,manifests=M,companies=K, not '" + item + "'");
        // operator[] gives false for a key not seen yet, so only a second mention throws.
        if (seen[key]) throw std::invalid_argument("--generate names " + key + " twice");
        seen[key] = true;
        // The pointer to member in the table selects the field to set; every key needs at least 1.
        size.*(found->second.first) = parseInteger(item.substr(eq + 1), key, 1, found->second.second);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    for (const auto& [key, member] : keys)
        if (!seen[key]) throw std::invalid_argument("--generate is missing " + key + "=");
    // Each factor is already bounded, so the product cannot overflow int64. For example, lots=1000
    // with manifests=10001 gives 10,001,000 and is rejected.
    if (size.lots * size.manifests > 10'000'000)
        throw std::invalid_argument("--generate: lots times manifests may not exceed 10000000");
    return size;
}

CommandLine parseCommandLine(std::span<const std::string> arguments) {
    CommandLine line;
    bool seedGiven = false;
    std::optional<Action> action;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Advances i past the value, so the loop resumes after it. Whatever follows is taken as
        // the value, even when it looks like an option, as with "--server --database".
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(argument + " needs a value");
            return arguments[++i];
        };
        // Help ends parsing at once: the arguments after it are not examined and none of the later
        // checks apply, though a bad argument before it has already thrown.
        if (argument == "--help" || argument == "-h") {
            line.action = Action::Help;
            return line;
        }
        // Repeating an option is not an error; its last value wins.
        if (argument == "--server") line.server = value();
        else if (argument == "--database") line.database = value();
        else if (argument == "--demo") line.demo = true;
        else if (argument == "--generate") line.generate = parseGenerationSize(value());
        else if (argument == "--seed") {
            // The seed lies between 0 and the int32 maximum, inclusive.
            line.seed = parseInteger(value(), "--seed", 0, std::numeric_limits<std::int32_t>::max());
            seedGiven = true;
        } else if ((argument == "create" || argument == "reset") && !action)
            action = argument == "create" ? Action::Create : Action::Reset;
        else
            throw std::invalid_argument("unexpected argument '" + argument + "'");
    }
    if (!action) throw std::invalid_argument("say create or reset");
    if (line.server.empty()) throw std::invalid_argument("--server is required");
    if (line.database.empty()) throw std::invalid_argument("--database is required");
    // The server would cut a longer name short and then not find the database under the long one.
    if (line.database.size() > 63) throw std::invalid_argument("--database: a name has at most 63 bytes");
    if (line.demo && line.generate) throw std::invalid_argument("--demo and --generate exclude each other");
    if (seedGiven && !line.generate) throw std::invalid_argument("--seed applies to --generate only");
    line.action = *action;
    return line;
}

}  // namespace zulka::db_tool
