/*
 * Each setter stores a value in the parameter's Variant and marks it set. setAsFloat and
 * setAsString check their input first and throw before the previous value is touched.
 */
#include "platform/db/param.h"

#include <cmath>

#include "platform/db/errors.h"

namespace zulka::db {

void Param::setAsFloat(double value) {
    if (!std::isfinite(value))
        throw DatabaseError("Parameter '" + name_ + "': a number must be finite (not infinity or NaN)");
    value_ = value;
    set_ = true;
}

void Param::setAsInteger(std::int64_t value) {
    value_ = value;
    set_ = true;
}

void Param::setAsString(std::string_view value) {
    if (value.find('\0') != std::string_view::npos)
        throw DatabaseError("Parameter '" + name_ + "': text values cannot contain a NUL character");
    value_ = std::string(value);
    set_ = true;
}

void Param::setAsDateTime(DateTime value) {
    value_ = value;
    set_ = true;
}

void Param::setNull() {
    value_ = Variant();
    set_ = true;
}

void Param::setValue(const Variant& value) {
    // Float and Text go through their checking setters, so a value that arrives as a Variant meets
    // the same rules. Other types are stored as given.
    switch (value.type()) {
        case Variant::Type::Float: setAsFloat(value.toDouble()); break;
        case Variant::Type::Text: setAsString(value.toString()); break;
        default:
            value_ = value;
            set_ = true;
    }
}

void Param::unset() {
    value_ = Variant();
    set_ = false;
}

}  // namespace zulka::db
