#pragma once

#include <cstdint>
#include <string>

#include "platform/db/date_time.h"
#include "platform/db/field_type.h"
#include "platform/db/variant.h"

namespace zulka::db {

class Query;

// One column of an open query, read at the query's current row. A Field lives as long as the
// query stays open; closing or reopening the query makes new fields.
class Field {
public:
    Field(Query& query, int index, std::string name, FieldType type, unsigned typeOid);

    int index() const { return index_; }                  // 0-based position in the result
    const std::string& fieldName() const { return name_; }  // as Oracle would report it
    FieldType dataType() const { return type_; }
    unsigned serverTypeOid() const { return typeOid_; }

    // The heading shown for the column (grids, spreadsheet headers); the field name until set.
    const std::string& displayLabel() const { return displayLabel_; }
    void setDisplayLabel(std::string label) { displayLabel_ = std::move(label); }
    // A display format ("##,###,##0.00") kept for the controls that show the field.
    const std::string& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(std::string format) { displayFormat_ = std::move(format); }

    // The value at the current row (a cached edit when there is one); Null on an empty result.
    Variant value() const;
    bool isNull() const;
    std::string asString() const;
    double asFloat() const;
    std::int32_t asInteger() const;
    DateTime asDateTime() const;

    // Cached edit of the current row; only on a query with cached updates on. Never written
    // back to the database; gone when the query closes.
    void setValue(const Variant& value);

private:
    Query* query_;
    int index_;
    std::string name_;
    FieldType type_;
    unsigned typeOid_;
    std::string displayLabel_;
    std::string displayFormat_;
};

}  // namespace zulka::db
