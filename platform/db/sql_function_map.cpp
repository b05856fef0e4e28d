#include "platform/db/sql_function_map.h"

#include <array>

namespace zulka::db::sql {
namespace {

constexpr std::array kMappings{
    // SYSDATE is the database server's clock in the server's zone, to the second: orafce reads
    // it in orafce.timezone, which the host database sets to the server's zone, so a session's
    // own TimeZone does not move it.
    FunctionMapping{"SYSDATE", FunctionRule::Bare, "(oracle.sysdate())::timestamp"},
    FunctionMapping{"SYSTIMESTAMP", FunctionRule::Bare, "CURRENT_TIMESTAMP"},
    FunctionMapping{"NVL", FunctionRule::Orafce, "oracle.nvl"},
    FunctionMapping{"NVL2", FunctionRule::Orafce, "oracle.nvl2"},
    FunctionMapping{"DECODE", FunctionRule::Decode, "CASE ... IS NOT DISTINCT FROM ... END"},
    FunctionMapping{"TRUNC", FunctionRule::Orafce, "oracle.trunc"},
    FunctionMapping{"INSTR", FunctionRule::Orafce, "oracle.instr"},
    FunctionMapping{"ADD_MONTHS", FunctionRule::Orafce, "oracle.add_months"},
    FunctionMapping{"LAST_DAY", FunctionRule::Orafce, "oracle.last_day"},
    FunctionMapping{"TO_NUMBER", FunctionRule::Orafce, "oracle.to_number"},
    // Oracle has no empty text: what would be '' is NULL.
    FunctionMapping{"SUBSTR", FunctionRule::EmptyIsNull, "NULLIF(oracle.substr(...), '')", true},
    FunctionMapping{"TRIM", FunctionRule::EmptyIsNull, "NULLIF(pg_catalog.btrim(...), '')", true},
    FunctionMapping{"LTRIM", FunctionRule::EmptyIsNull, "NULLIF(pg_catalog.ltrim(...), '')", true},
    FunctionMapping{"RTRIM", FunctionRule::EmptyIsNull, "NULLIF(pg_catalog.rtrim(...), '')", true},
    FunctionMapping{"REPLACE", FunctionRule::EmptyIsNull, "NULLIF(pg_catalog.replace(...), '')", true},
    FunctionMapping{"LPAD", FunctionRule::EmptyIsNull, "NULLIF(pg_catalog.lpad(...), '')", true},
    FunctionMapping{"RPAD", FunctionRule::EmptyIsNull, "NULLIF(pg_catalog.rpad(...), '')", true},
    FunctionMapping{"TO_CHAR", FunctionRule::DateFormat, "oracle.to_char / pg_catalog.to_char", true},
    FunctionMapping{"TO_DATE", FunctionRule::DateFormat, "oracle.to_date"},
    FunctionMapping{"TO_TIMESTAMP", FunctionRule::DateFormat, "pg_catalog.to_timestamp"},
    // Oracle converts numbers and dates to text for UPPER, LOWER and LIKE; PostgreSQL does not.
    FunctionMapping{"UPPER", FunctionRule::TextArgument, "pg_catalog.upper", true},
    FunctionMapping{"LOWER", FunctionRule::TextArgument, "pg_catalog.lower", true},
    // GREATEST and LEAST are NULL when an argument is NULL; PostgreSQL's built-in ones (not
    // functions, so the search path does not reach orafce's) skip NULLs.
    FunctionMapping{"GREATEST", FunctionRule::Renamed, "oracle.greatest"},
    FunctionMapping{"LEAST", FunctionRule::Renamed, "oracle.least"},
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
