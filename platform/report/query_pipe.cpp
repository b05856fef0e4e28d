/*
 * Serves a database query's current row to the report engine. Field names and values are read
 * through the query's own cursor, and each database type is mapped onto the engine's value
 * variant.
 */
#include "platform/report/query_pipe.h"

#include "platform/db/field.h"

namespace zulka::report {

QStringList QueryPipe::fieldNames() const {
    QStringList names;
    if (!query_.active()) return names;
    for (const std::string& name : query_.fieldNames()) names << QString::fromStdString(name);
    return names;
}

Value QueryPipe::value(int field) const {
    // An inactive query, an out-of-range field or an empty result gives a null value, and the
    // query's fields are then never touched.
    if (!query_.active() || field < 0 || field >= query_.fieldCount() || query_.isEmpty()) return {};
    return toValue(query_.field(field).value());
}

Value toValue(const db::Variant& value) {
    switch (value.type()) {
        case db::Variant::Type::Null: return {};
        case db::Variant::Type::Integer: return value.toInt64();
        case db::Variant::Type::Float: return value.toDouble();
        case db::Variant::Type::Text: return QString::fromStdString(value.toString());
        case db::Variant::Type::DateTime: return DateTime{value.toDateTime().days()};
        // Booleans become the integers 1 and 0, so in sums they count like tallies.
        case db::Variant::Type::Boolean: return std::int64_t{value.toBool() ? 1 : 0};
    }
    return {};
}

}  // namespace zulka::report
