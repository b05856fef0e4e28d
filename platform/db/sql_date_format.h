#pragma once

#include <string>
#include <string_view>

namespace zulka::db::sql {

// An Oracle date format (a literal's text, quotes included) for PostgreSQL's to_char/to_date.
struct DateFormat {
    std::string postgres;
    // The format reads a year with RR or RRRR: PostgreSQL reads it with YYYY, and the year must
    // then be put into Oracle's two-digit window (kYearWindow).
    bool twoDigitYearWindow = false;
    // How many groups of digits or of letters the format reads: a text with more than that is
    // longer than the format, which Oracle refuses (kDateText checks it).
    int fields = 0;
};

// `reading`: the format of TO_DATE/TO_TIMESTAMP (RR and RRRR read two-digit years in Oracle's
// window) rather than TO_CHAR (they print like YY and YYYY). FM switches fill mode on and off
// for the rest of the format, as in Oracle, where PostgreSQL's FM touches one element only.
// Throws std::invalid_argument naming an element that has no PostgreSQL equivalent.
DateFormat translateDateFormat(std::string_view literal, bool reading);

// The host database's function that passes a text to TO_DATE when it has no more groups of
// digits or letters than the format reads, and raises ORA-01830 otherwise.
inline constexpr const char* kDateText = "zulka_oracle.date_text(";

// The host database's function that moves years 0..99 into the window around the current
// year: 00-49 this century and 50-99 the last one (while the current year ends in 00-49).
inline constexpr const char* kYearWindow = "zulka_oracle.year_window(";

}  // namespace zulka::db::sql
