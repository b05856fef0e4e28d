/*
 * Serves SQL scripts from an external table of name, text and size entries. It looks a script up
 * by name or collects those whose name starts with a digit.
 */
#include "database/scripts.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace zulka::database {
namespace embedded {
struct Entry {
    const char* name;
    const char* text;
    std::size_t size;
};
extern const Entry entries[];
extern const std::size_t entryCount;
}  // namespace embedded

namespace {

Script toScript(const embedded::Entry& entry) {
    // The stored size bounds the text, so it need not end at a null byte.
    return {entry.name, std::string_view(entry.text, entry.size)};
}

Script named(std::string_view name) {
    for (std::size_t i = 0; i < embedded::entryCount; ++i)
        if (embedded::entries[i].name == name) return toScript(embedded::entries[i]);
    throw std::logic_error("no embedded script " + std::string(name));
}

// Schema scripts are numbered; they run in the order of their numbers.
bool isSchemaScript(std::string_view name) {
    return !name.empty() && name.front() >= '0' && name.front() <= '9';
}

}  // namespace

std::vector<Script> schemaScripts() {
    std::vector<Script> scripts;
    for (std::size_t i = 0; i < embedded::entryCount; ++i)
        if (isSchemaScript(embedded::entries[i].name)) scripts.push_back(toScript(embedded::entries[i]));
    return scripts;
}

Script oracleCompatibilityScript() {
    return named("00_oracle.sql");
}

Script demoScript() { return named("demo.sql"); }

Script generatorScript() { return named("generator.sql"); }

}  // namespace zulka::database
