#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/date_time.h"
#include "platform/db/field_type.h"
#include "platform/db/pg_connection.h"
#include "platform/db/variant.h"

namespace zulka::db {

// How the session writes dates (its DateStyle): the order of day, month and year.
enum class DateOrder { YearMonthDay, DayMonthYear, MonthDayYear };

// DateStyle as the server reports it ("ISO, DMY", "SQL, DMY", "German, DMY"). Throws
// DatabaseError for the "Postgres" style, whose month names this layer does not read.
DateOrder dateOrderOf(std::string_view dateStyle);

// A date or timestamp as the server writes it in that order; std::nullopt when it is not one.
std::optional<DateTime> parseServerDateTime(std::string_view text, DateOrder order);

FieldType fieldTypeOf(Oid type);

// The rows of one query result, kept as the server sent them and converted when read.
class ResultSet {
public:
    ResultSet(pg::Result result, DateOrder order);

    std::size_t rowCount() const { return rows_; }
    int columnCount() const { return columns_; }
    std::string columnName(int column) const;  // as Oracle would report it
    Oid columnType(int column) const { return PQftype(result_.get(), column); }

    bool isNull(std::size_t row, int column) const {
        return PQgetisnull(result_.get(), static_cast<int>(row), column) != 0;
    }
    std::string_view text(std::size_t row, int column) const {
        return {PQgetvalue(result_.get(), static_cast<int>(row), column),
                static_cast<std::size_t>(PQgetlength(result_.get(), static_cast<int>(row), column))};
    }
    Variant value(std::size_t row, int column, FieldType type) const;

private:
    pg::Result result_;
    DateOrder order_;
    std::size_t rows_;
    int columns_;
};

}  // namespace zulka::db
