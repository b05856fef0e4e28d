#pragma once
// What the report engine reads rows through: a forward walk over a dataset that someone else
// opens and closes. The pipe never opens its dataset; producing over a closed one is an error.
#include "platform/report/value.h"

#include <QStringList>

namespace zulka::report {

class DataPipe {
public:
    virtual ~DataPipe() = default;

    virtual QStringList fieldNames() const = 0;
    virtual bool isOpen() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The value of a field of the current row, by its position in fieldNames().
    virtual Value value(int field) const = 0;

    // Position of a field by name, in any letter case; -1 when the pipe has no such field.
    int fieldIndex(const QString& name) const;
};

}  // namespace zulka::report
