#pragma once

namespace zulka::db {

// How a result column reads: NUMERIC and floating-point columns are Float (Oracle NUMBER),
// integer columns Integer, `date` Date, `timestamp` DateTime, character columns Text, and
// everything else (boolean, bytea, intervals, ...) Other, shown by its text.
enum class FieldType { Float, Integer, Date, DateTime, Text, Other };

}  // namespace zulka::db
