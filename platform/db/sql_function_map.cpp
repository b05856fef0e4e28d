#include "platform/db/sql_function_map.h"

#include <array>

namespace zulka::db::sql {
namespace {

constexpr std::array kMappings{
    // SYSDATE is the server's local clock to the second, read when the statement runs.
    FunctionMapping{"SYSDATE", FunctionRule::Bare, "pg_catalog.date_trunc('second', LOCALTIMESTAMP)"},
    FunctionMapping{"SYSTIMESTAMP", FunctionRule::Bare, "CURRENT_TIMESTAMP"},
    FunctionMapping{"NVL", FunctionRule::Orafce, "oracle.nvl"},
    FunctionMapping{"NVL2", FunctionRule::Orafce, "oracle.nvl2"},
    FunctionMapping{"DECODE", FunctionRule::Decode, "CASE ... IS NOT DISTINCT FROM ... END"},
    FunctionMapping{"TRUNC", FunctionRule::Orafce, "oracle.trunc"},
    FunctionMapping{"SUBSTR", FunctionRule::Orafce, "oracle.substr"},
    FunctionMapping{"INSTR", FunctionRule::Orafce, "oracle.instr"},
    FunctionMapping{"ADD_MONTHS", FunctionRule::Orafce, "oracle.add_months"},
    FunctionMapping{"LAST_DAY", FunctionRule::Orafce, "oracle.last_day"},
    FunctionMapping{"TO_NUMBER", FunctionRule::Orafce, "oracle.to_number"},
    FunctionMapping{"TO_CHAR", FunctionRule::DateFormat, "oracle.to_char / pg_catalog.to_char"},
    FunctionMapping{"TO_DATE", FunctionRule::DateFormat, "oracle.to_date"},
    FunctionMapping{"TO_TIMESTAMP", FunctionRule::DateFormat, "pg_catalog.to_timestamp"},
    // Oracle converts numbers and dates to text for UPPER, LOWER and LIKE; PostgreSQL does not.
    FunctionMapping{"UPPER", FunctionRule::TextArgument, "pg_catalog.upper"},
    FunctionMapping{"LOWER", FunctionRule::TextArgument, "pg_catalog.lower"},
    FunctionMapping{"ROWNUM", FunctionRule::Unsupported, ""},
};

}  // namespace

std::span<const FunctionMapping> functionMappings() {
    return kMappings;
}

const FunctionMapping* findFunctionMapping(std::string_view upperName) {
    for (const auto& mapping : kMappings)
        if (mapping.oracleName == upperName) return &mapping;
    return nullptr;
}

}  // namespace zulka::db::sql
