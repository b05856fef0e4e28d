#pragma once

#include <span>
#include <string_view>

namespace zulka::db::sql {

// How an Oracle function or pseudo-column reaches PostgreSQL. This table is the one place
// that says so; docs/DATABASE_LAYER.md lists it for the database side.
enum class FunctionRule {
    Orafce,         // unchanged: orafce's function of that name (schema `oracle`) answers it
    Bare,           // a name written without parentheses, replaced by `postgres`
    TextArgument,   // renamed to `postgres`, its argument converted to text first
    Renamed,        // a call of `postgres` instead
    DateFormat,     // unchanged, but a literal format in the 2nd argument is translated (RR, FM)
    Decode,         // written as CASE WHEN e IS NOT DISTINCT FROM s1 THEN r1 ... ELSE d END
    EmptyIsNull,    // orafce's or PostgreSQL's function, its empty result made NULL
    Unsupported,    // refused: no exact translation exists
};

struct FunctionMapping {
    std::string_view oracleName;  // upper case
    FunctionRule rule;
    std::string_view postgres;
    bool textResult = false;  // gives text (DECODE's result type follows it)
};

std::span<const FunctionMapping> functionMappings();
const FunctionMapping* findFunctionMapping(std::string_view upperName);

}  // namespace zulka::db::sql
