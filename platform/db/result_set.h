#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/client_encoding.h"
#include "platform/db/date_time.h"
#include "platform/db/field_type.h"
#include "platform/db/pg_connection.h"
#include "platform/db/variant.h"

namespace zulka::db {

// How the session writes dates (its DateStyle): the order of day, month and year, and whether
// the month is a name ("Postgres": "Tue 05 Mar 14:30:00 2024").
enum class DateOrder { YearMonthDay, DayMonthYear, MonthDayYear };
struct DateFormat {
    DateOrder order = DateOrder::YearMonthDay;
    bool monthNames = false;
};

// DateStyle as the server reports it: "ISO, DMY", "SQL, MDY", "German, DMY", "Postgres, DMY".
DateFormat dateFormatOf(std::string_view dateStyle);

// A date or timestamp as the server writes it in that format; std::nullopt when it is not one.
// A time zone after a timestamp with time zone is ignored: the time is the session's.
std::optional<DateTime> parseServerDateTime(std::string_view text, DateFormat format);

FieldType fieldTypeOf(Oid type);

// The rows of one query result, kept as the server sent them and converted when read.
class ResultSet {
public:
    ResultSet(pg::Result result, DateFormat format, ClientEncoding encoding);

    std::size_t rowCount() const { return rows_; }
    int columnCount() const { return columns_; }
    std::string columnName(int column) const;  // as Oracle would report it
    Oid columnType(int column) const { return PQftype(result_.get(), column); }

    // Oracle has no empty text: an empty value of a text column is NULL.
    bool isNull(std::size_t row, int column) const {
        return PQgetisnull(result_.get(), static_cast<int>(row), column) != 0 ||
               (textColumns_[static_cast<std::size_t>(column)] &&
                PQgetlength(result_.get(), static_cast<int>(row), column) == 0);
    }
    std::string_view text(std::size_t row, int column) const {
        return {PQgetvalue(result_.get(), static_cast<int>(row), column),
                static_cast<std::size_t>(PQgetlength(result_.get(), static_cast<int>(row), column))};
    }
    Variant value(std::size_t row, int column, FieldType type) const;

private:
    pg::Result result_;
    DateFormat format_;
    ClientEncoding encoding_;
    std::size_t rows_;
    int columns_;
    std::vector<bool> textColumns_;
};

}  // namespace zulka::db
