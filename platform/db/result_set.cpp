/*
 * Turns the text that libpq returns into typed values. The constructor records which columns count
 * as text, so that isNull can report an empty text value as NULL. value() then dispatches on the
 * FieldType the caller asks for and parses integers, floats, booleans, dates and timestamps. Dates
 * go through parseServerDateTime, which follows the DateFormat taken from the session's DateStyle
 * by dateFormatOf. Any text that cannot be read as the requested type raises DatabaseError rather
 * than yielding a wrong value.
 */
#include "platform/db/result_set.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

#include "platform/db/errors.h"
#include "platform/db/number_text.h"
#include "platform/db/sql_translation.h"

namespace zulka::db {
namespace {

// Reads exactly `count` characters at `pos` as a number, so "2024-03" read with count 4 gives
// 2024, while a short or partly numeric field fails.
bool digits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    const auto [end, ec] = std::from_chars(text.data() + pos, text.data() + pos + count, out);
    return ec == std::errc() && end == text.data() + pos + count;
}

}  // namespace

// Worked examples: "ISO, DMY" keeps year-month-day, "German, DMY" gives day-month-year, "SQL, MDY"
// gives month-day-year, and "Postgres, DMY" sets monthNames and day-month-year.
DateFormat dateFormatOf(std::string_view dateStyle) {
    DateFormat format;
    format.monthNames = dateStyle.starts_with("Postgres");
    if (dateStyle.starts_with("ISO")) return format;
    if (dateStyle.starts_with("German")) {
        format.order = DateOrder::DayMonthYear;
        return format;
    }
    format.order = dateStyle.find("DMY") != std::string_view::npos ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
    return format;
}

namespace {

// Only the exact three-letter, capitalised English abbreviation matches, giving 1 to 12; anything
// else gives 0, which callers treat as "not a month".
int monthNumber(std::string_view name) {
    static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        if (name == kMonths[m]) return m + 1;
    return 0;
}

// hh:mm:ss[.fff] at pos.
bool timeOfDay(std::string_view text, std::size_t pos, int& hour, int& minute, double& second, std::size_t& end) {
    // The separators at pos+2 and pos+5 are not checked; only the three two-digit fields must
    // parse.
    int whole = 0;
    if (!digits(text, pos, 2, hour) || !digits(text, pos + 3, 2, minute) || !digits(text, pos + 6, 2, whole))
        return false;
    second = whole;
    end = pos + 8;
    // Fractional digits accumulate with a shrinking scale, so ".25" adds 0.2 and then 0.05; the
    // loop stops at the first non-digit, which leaves any zone suffix unread.
    if (end < text.size() && text[end] == '.') {
        double scale = 0.1;
        for (++end; end < text.size() && text[end] >= '0' && text[end] <= '9'; ++end, scale /= 10)
            second += (text[end] - '0') * scale;
    }
    // A seconds value of 60 or more is clamped to 59.999 so that the DateTime can still be built.
    if (second >= 60) second = 59.999;
    return true;
}

// When DateTime::fromDateTime throws std::invalid_argument, the fields are treated as not being a
// date, so callers see std::nullopt.
std::optional<DateTime> build(int year, int month, int day, int hour, int minute, double second) {
    try {
        return DateTime::fromDateTime(year, month, day, hour, minute, second);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

// "Tue 05 Mar 14:30:00[.5] 2024[ UTC]" (day first) or "Tue Mar 05 ..." (month first).
std::optional<DateTime> parseMonthNameTimestamp(std::string_view text) {
    // The text is split on single spaces, and empty words from repeated blanks are dropped; in
    // "Tue 05 Mar 14:30:00.5 2024 UTC", words[1] is "05", which is not a month, so day comes
    // first, month is 3 and year is 2024.
    std::vector<std::string_view> words;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t blank = std::min(text.find(' ', pos), text.size());
        if (blank > pos) words.push_back(text.substr(pos, blank - pos));
        pos = blank + 1;
    }
    if (words.size() < 5) return std::nullopt;
    const bool monthFirst = monthNumber(words[1]) != 0;
    const int month = monthNumber(words[monthFirst ? 1 : 2]);
    int day = 0, year = 0, hour = 0, minute = 0;
    double second = 0;
    std::size_t end = 0;
    const std::string_view dayText = words[monthFirst ? 2 : 1];
    // The time word must be consumed entirely, and any words after the year, such as a zone, are
    // ignored.
    if (month == 0 || !digits(dayText, 0, dayText.size(), day) || !digits(words[4], 0, words[4].size(), year) ||
        !timeOfDay(words[3], 0, hour, minute, second, end) || end != words[3].size())
        return std::nullopt;
    return build(year, month, day, hour, minute, second);
}

}  // namespace

std::optional<DateTime> parseServerDateTime(std::string_view text, DateFormat format) {
    // Only text longer than a bare date takes the month-name path, so a ten-character date in that
    // style still goes through the numeric parsing below.
    if (format.monthNames && text.size() > 10) return parseMonthNameTimestamp(text);
    int year = 0, month = 0, day = 0;
    // A dash at index 4 forces year-month-day even under DMY or MDY, so "2024-03-05" always parses
    // as 5 March.
    if (format.order == DateOrder::YearMonthDay || (text.size() > 4 && text[4] == '-')) {
        if (!digits(text, 0, 4, year) || !digits(text, 5, 2, month) || !digits(text, 8, 2, day)) return std::nullopt;
    } else {
        int first = 0, second = 0;
        if (!digits(text, 0, 2, first) || !digits(text, 3, 2, second) || !digits(text, 6, 4, year)) return std::nullopt;
        // For "03/05/2024", MDY gives month 3 and day 5, and DMY gives day 3 and month 5.
        day = format.order == DateOrder::MonthDayYear ? second : first;
        month = format.order == DateOrder::MonthDayYear ? first : second;
    }
    int hour = 0, minute = 0;
    double second = 0;
    // Exactly ten characters is a date at midnight; nineteen or more must carry hh:mm:ss at index
    // 11; any length in between is rejected.
    if (text.size() >= 19) {
        std::size_t end = 0;
        if (!timeOfDay(text, 11, hour, minute, second, end)) return std::nullopt;
    } else if (text.size() != 10) {
        return std::nullopt;
    }
    return build(year, month, day, hour, minute, second);
}

FieldType fieldTypeOf(Oid type) {
    switch (type) {
        case 20: case 21: case 23: case 26: return FieldType::Integer;    // int8 int2 int4 oid
        case 700: case 701: case 1700: return FieldType::Float;           // float4 float8 numeric
        case 1082: return FieldType::Date;
        case 1114: case 1184: return FieldType::DateTime;                 // timestamp, timestamptz
        case 25: case 1043: case 1042: case 19: case 18: case 705: return FieldType::Text;
        default: return FieldType::Other;
    }
}

// textColumns_ is sized from columns_, so the header must keep columns_ declared before
// textColumns_.
ResultSet::ResultSet(pg::Result result, DateFormat format, ClientEncoding encoding)
    : result_(std::move(result)), format_(format), encoding_(encoding),
      rows_(static_cast<std::size_t>(PQntuples(result_.get()))), columns_(PQnfields(result_.get())),
      textColumns_(static_cast<std::size_t>(columns_)) {
    for (int c = 0; c < columns_; ++c)
        textColumns_[static_cast<std::size_t>(c)] = fieldTypeOf(columnType(c)) == FieldType::Text;
}

std::string ResultSet::columnName(int column) const {
    // The raw name is decoded from the client encoding before oracleColumnName adjusts it.
    return oracleColumnName(fromClientEncoding(PQfname(result_.get(), column), encoding_));
}

Variant ResultSet::value(std::size_t row, int column, FieldType type) const {
    // NULL is checked first, and this includes empty text in text columns.
    if (isNull(row, column)) return {};
    const std::string_view raw = text(row, column);
    switch (type) {
        case FieldType::Integer: {
            std::int64_t number = 0;
            // The whole text must be an int64; trailing characters fall through to the error
            // below.
            const auto [end, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), number);
            if (ec == std::errc() && end == raw.data() + raw.size()) return number;
            break;
        }
        case FieldType::Float:
            if (const auto number = parseDouble(raw)) return *number;
            break;
        case FieldType::Date:
        case FieldType::DateTime:
            if (const auto date = parseServerDateTime(raw, format_)) return *date;
            break;
        case FieldType::Other:
            // Columns of type 16 become a boolean that is true only for the exact text "t"; other
            // columns of type Other become decoded text.
            if (columnType(column) == 16) return raw == "t";
            return fromClientEncoding(raw, encoding_);
        case FieldType::Text: return fromClientEncoding(raw, encoding_);
    }
    // Only the first 40 bytes of the unreadable value are quoted in the message.
    throw DatabaseError("Column " + columnName(column) + " holds a value this layer cannot read: \"" +
                        std::string(raw.substr(0, 40)) + "\"");
}

}  // namespace zulka::db
