#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zulka::db {

// Shortest decimal text that reads back as the same double, with a full stop ("12.5", "3",
// "1e+20"). Throws std::invalid_argument for infinity and NaN, which no column can hold.
std::string formatDouble(double value);

// A decimal number with a full stop, as the server writes NUMERIC and float columns
// ("-12.500", "1e-05", "NaN"); std::nullopt for anything else.
std::optional<double> parseDouble(std::string_view text);

}  // namespace zulka::db
