/*
 * Every read goes to the owning query at its current row and this field's column, and every write
 * goes to the query's cached-edit store.
 */
#include "platform/db/field.h"

#include "platform/db/query.h"

namespace zulka::db {

// name_ is declared before displayLabel_, so it copies the name before the move empties it.
Field::Field(Query& query, int index, std::string name, FieldType type, unsigned typeOid)
    : query_(&query), index_(index), name_(name), type_(type), typeOid_(typeOid), displayLabel_(std::move(name)) {}

Variant Field::value() const {
    // recNo() is 0 on an empty result, so this check keeps recNo() - 1 from wrapping.
    if (query_->isEmpty()) return {};
    return query_->valueAt(query_->recNo() - 1, index_);
}

bool Field::isNull() const {
    return query_->isEmpty() || query_->isNullAt(query_->recNo() - 1, index_);
}

std::string Field::asString() const {
    return value().toString();
}

double Field::asFloat() const {
    return value().toDouble();
}

std::int32_t Field::asInteger() const {
    return value().toInt32();
}

DateTime Field::asDateTime() const {
    return value().toDateTime();
}

void Field::setValue(const Variant& value) {
    query_->setCachedValue(index_, value);
}

}  // namespace zulka::db
