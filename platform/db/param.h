#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/date_time.h"
#include "platform/db/variant.h"

namespace zulka::db {

// A named bind variable of a query (`:name` or `:1` in its statement). Unset until given a
// value; opening a query with an unset parameter fails naming it. Null is a value.
class Param {
public:
    explicit Param(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool isSet() const { return set_; }
    const Variant& value() const { return value_; }

    void setAsFloat(double value);             // throws DatabaseError for inf / nan
    void setAsInteger(std::int64_t value);
    void setAsString(std::string_view value);  // throws DatabaseError for a NUL byte
    void setAsDateTime(DateTime value);
    void setNull();
    void setValue(const Variant& value);       // by the variant's type
    void unset();

private:
    std::string name_;
    Variant value_;
    bool set_ = false;
};

}  // namespace zulka::db
