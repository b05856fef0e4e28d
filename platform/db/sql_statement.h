#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/sql_text.h"
#include "platform/db/sql_translation.h"

namespace zulka::db::sql {

// Translates tokens [lo, hi) of `text` as one server statement, wrapped in prefix and suffix
// (a procedure call inside a block becomes "SELECT name(...)"). Bind variables are numbered
// $1.. in this statement and looked up in, or added to, `names` (letter case ignored).
ServerStatement translateStatement(SqlText& text, std::size_t lo, std::size_t hi,
                                   std::vector<std::string>& names, std::string_view prefix = {},
                                   std::string_view suffix = {});

// Every SELECT block in [lo, hi): outer joins written with (+) become LEFT JOINs, and derived
// tables without an alias get one.
void rewriteSelectBlocks(SqlText& text, std::size_t lo, std::size_t hi);

// Every a || b || ... in [lo, hi) becomes a concatenation that skips NULL operands.
void rewriteConcatenations(SqlText& text, std::size_t lo, std::size_t hi);

// Words that are keywords of the statement's structure, never a name or an alias.
bool isStructuralKeyword(const SqlText& text, std::size_t i);

// The end (exclusive) of a dotted name starting at i: name ("." name)*, blanks not allowed.
// `parts` receives the count of names.
std::size_t dottedNameEnd(const SqlText& text, std::size_t i, std::size_t hi, int& parts);

// The name of an identifier token as the database sees it: unquoted in upper case, quoted as
// written between the quotes.
std::string identifierKey(const SqlText& text, std::size_t i);

}  // namespace zulka::db::sql
