#pragma once

#include <cstddef>
#include <string>

#include "platform/db/sql_text.h"

namespace zulka::db::sql {

// The extent of operands in an expression, for rewrites that wrap one: [p, result) or npos
// when no operand starts at p. `end` bounds the search.

// A literal, bind variable, (dotted) name or call, bracketed expression, CASE ... END or
// DATE/TIMESTAMP literal, with any ::type after it.
std::size_t atomEnd(const SqlText& t, std::size_t p, std::size_t end);

// Atoms joined by * and /, each with optional signs: what + - || take as one operand.
std::size_t termEnd(const SqlText& t, std::size_t p, std::size_t end);

// The token after the END that closes the CASE at p.
std::size_t caseEnd(const SqlText& t, std::size_t p, std::size_t end);

// The first token of the atom whose last token is `last`, or npos (no atom ends there).
std::size_t atomStart(const SqlText& t, std::size_t last, std::size_t lo);

// The function that turns any value into text as Oracle does implicitly (dates in the session's
// date format), installed in the host database.
inline constexpr const char* kAsText = "zulka_oracle.as_text(";

// Writes tokens [begin, end) as kAsText(...).
void emitAsText(const SqlText& t, std::size_t begin, std::size_t end, std::string& out);

}  // namespace zulka::db::sql
