#include "platform/db/result_set.h"

#include <charconv>

#include "platform/db/errors.h"
#include "platform/db/number_text.h"
#include "platform/db/sql_translation.h"

namespace zulka::db {
namespace {

bool digits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    const auto [end, ec] = std::from_chars(text.data() + pos, text.data() + pos + count, out);
    return ec == std::errc() && end == text.data() + pos + count;
}

}  // namespace

DateOrder dateOrderOf(std::string_view dateStyle) {
    if (dateStyle.starts_with("ISO")) return DateOrder::YearMonthDay;
    if (dateStyle.starts_with("Postgres"))
        throw DatabaseError("The session's DateStyle \"" + std::string(dateStyle) + "\" is not supported");
    if (dateStyle.starts_with("German")) return DateOrder::DayMonthYear;
    return dateStyle.find("MDY") != std::string_view::npos ? DateOrder::MonthDayYear : DateOrder::DayMonthYear;
}

std::optional<DateTime> parseServerDateTime(std::string_view text, DateOrder order) {
    int year = 0, month = 0, day = 0;
    if (order == DateOrder::YearMonthDay || (text.size() > 4 && text[4] == '-')) {
        if (!digits(text, 0, 4, year) || !digits(text, 5, 2, month) || !digits(text, 8, 2, day)) return std::nullopt;
    } else {
        int first = 0, second = 0;
        if (!digits(text, 0, 2, first) || !digits(text, 3, 2, second) || !digits(text, 6, 4, year)) return std::nullopt;
        day = order == DateOrder::MonthDayYear ? second : first;
        month = order == DateOrder::MonthDayYear ? first : second;
    }
    int hour = 0, minute = 0;
    double second = 0;
    if (text.size() >= 19) {
        int whole = 0;
        if (!digits(text, 11, 2, hour) || !digits(text, 14, 2, minute) || !digits(text, 17, 2, whole))
            return std::nullopt;
        second = whole;
        std::size_t end = 19;
        if (end < text.size() && text[end] == '.') {
            double scale = 0.1;
            for (++end; end < text.size() && text[end] >= '0' && text[end] <= '9'; ++end, scale /= 10)
                second += (text[end] - '0') * scale;
        }
        if (second >= 60) second = 59.999;
    } else if (text.size() != 10) {
        return std::nullopt;
    }
    try {
        return DateTime::fromDateTime(year, month, day, hour, minute, second);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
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

ResultSet::ResultSet(pg::Result result, DateOrder order)
    : result_(std::move(result)), order_(order), rows_(static_cast<std::size_t>(PQntuples(result_.get()))),
      columns_(PQnfields(result_.get())) {}

std::string ResultSet::columnName(int column) const {
    return oracleColumnName(PQfname(result_.get(), column));
}

Variant ResultSet::value(std::size_t row, int column, FieldType type) const {
    if (isNull(row, column)) return {};
    const std::string_view raw = text(row, column);
    switch (type) {
        case FieldType::Integer: {
            std::int64_t number = 0;
            const auto [end, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), number);
            if (ec == std::errc() && end == raw.data() + raw.size()) return number;
            break;
        }
        case FieldType::Float:
            if (const auto number = parseDouble(raw)) return *number;
            break;
        case FieldType::Date:
        case FieldType::DateTime:
            if (const auto date = parseServerDateTime(raw, order_)) return *date;
            break;
        case FieldType::Other:
            if (columnType(column) == 16) return raw == "t";
            return std::string(raw);
        case FieldType::Text: return std::string(raw);
    }
    throw DatabaseError("Column " + columnName(column) + " holds a value this layer cannot read: \"" +
                        std::string(raw.substr(0, 40)) + "\"");
}

}  // namespace zulka::db
