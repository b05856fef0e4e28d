/*
 * Turns an Oracle date format literal into the format text that PostgreSQL's to_char, to_date and
 * to_timestamp accept, and counts the fields the format reads. One pass walks the source. It
 * copies apostrophes and double-quoted text unchanged and drops each FM, writing FM again before
 * every element while fill mode is on. Elements are matched in upper case against kElements, and
 * RR and RRRR are turned into Y runs. SYYYY, SYEAR and YEAR throw instead of being translated.
 */
#include "platform/db/sql_date_format.h"

#include <stdexcept>

#include "platform/db/sql_text.h"

namespace zulka::db::sql {
namespace {

// Elements that FM pads or not, longest first where one begins another.
constexpr std::string_view kElements[] = {"SSSSS", "MONTH", "YYYY", "HH24", "HH12", "RRRR", "SSSS", "YYY", "MON",
                                          "DDD",   "DAY",   "YY",   "HH",   "MI",   "SS",   "MM",   "DD",  "DY",
                                          "RR",    "WW",    "IW",   "Y",    "D",    "W",    "Q",    "J"};

// The first table entry that prefixes `upper` wins, so the table's order decides the match:
// "MONTH" is found before "MON", and "DDD" before "DD" and "D". Returns 0 when no element starts
// here.
std::size_t elementLength(std::string_view upper) {
    for (const auto element : kElements)
        if (upper.starts_with(element)) return element.size();
    return 0;
}

}  // namespace

DateFormat translateDateFormat(std::string_view source, bool reading) {
    DateFormat result;
    // Only used for matching. The text that is copied comes from `source`, so elements and plain
    // text keep the caller's case.
    const std::string upper = upperAscii(source);
    bool quoted = false, fill = false;
    // group() adds a field only when a run of a new non-blank kind begins. A blank resets
    // lastGroup, so in "12 34" the second digit run counts again, and letters right after an
    // element count as a new field because the element left 'e'.
    char lastGroup = ' ';  // 'd' digits, 'a' letters of quoted or unknown text, 'e' an element
    auto group = [&](char kind) {
        if (kind != ' ' && kind != lastGroup) ++result.fields;
        lastGroup = kind;
    };
    for (std::size_t i = 0; i < source.size();) {
        const char c = source[i];
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // These are the literal's delimiters, or a doubled one inside it. They are copied without
        // counting a field and without changing the double-quote state.
        if (c == '\'') {  // the literal's own quotes
            result.postgres += c;
            ++i;
            continue;
        }
        // Inside double quotes every character is copied as it stands. The quote characters
        // themselves are blanks for group(), so they end a run.
        if (c == '"' || quoted) {
            if (c == '"') quoted = !quoted;
            group(digit ? 'd' : letter ? 'a' : ' ');
            result.postgres += c;
            ++i;
            continue;
        }
        const std::string_view rest = std::string_view(upper).substr(i);
        // Checked before elementLength. Otherwise "YEAR" would match Y, and "SYYYY" would become a
        // plain S followed by YYYY. The message names 5 characters when the element starts with S
        // and 4 otherwise.
        if (rest.starts_with("SYYYY") || rest.starts_with("SYEAR") || rest.starts_with("YEAR"))
            throw std::invalid_argument("Date format element " + std::string(rest.substr(0, rest[0] == 'S' ? 5 : 4)) +
                                        " has no PostgreSQL equivalent");
        if (rest.starts_with("FM")) {
            fill = !fill;
            i += 2;
            continue;
        }
        const std::size_t length = elementLength(rest);
        // Punctuation, blanks and letters that start no element pass through as plain text and
        // count as digit or letter runs.
        if (length == 0) {
            group(digit ? 'd' : letter ? 'a' : ' ');
            result.postgres += c;
            ++i;
            continue;
        }
        // Each element counts as its own field even right after another one, so "DDMM" reads 2
        // fields.
        ++result.fields;
        lastGroup = 'e';
        if (fill) result.postgres += "FM";
        std::string element(source.substr(i, length));
        // With reading=true, both RR and RRRR become YYYY and the year window is flagged. For
        // to_char, RR becomes YY (length 2) and RRRR becomes YYYY. Example: "RR" with
        // reading=false gives "YY", and twoDigitYearWindow stays false.
        if (rest.starts_with("RR")) {
            element = std::string(length == 4 || reading ? 4 : 2, 'Y');
            result.twoDigitYearWindow |= reading;
        }
        result.postgres += element;
        i += length;
    }
    return result;
}

}  // namespace zulka::db::sql
