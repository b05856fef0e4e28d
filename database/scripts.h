#pragma once

#include <string_view>
#include <vector>

namespace zulka::database {

// The SQL scripts of the host database, carried inside the program.
struct Script {
    std::string_view name;
    std::string_view text;
};

// The scripts that create the schemas, tables, functions and the role's grants, in order.
std::vector<Script> schemaScripts();

// The Oracle semantics the library's statement translation relies on (the first schema script),
// for test databases that hold only some tables of their own.
Script oracleCompatibilityScript();

// The demo data set.
Script demoScript();

// The generator of a scaled data set; reads its sizes from the zulka_gerador.* settings.
Script generatorScript();

}  // namespace zulka::database
