#pragma once
// The data pipe over a query of the database layer. It moves the query's own cursor, so that an
// event handler reading the query's fields sees the row being printed; it never opens or closes
// the query, which stays its owner's.
#include "platform/db/query.h"
#include "platform/report/data_pipe.h"

namespace zulka::report {

class QueryPipe final : public DataPipe {
public:
    explicit QueryPipe(db::Query& query) : query_(query) {}

    QStringList fieldNames() const override;
    bool isOpen() const override { return query_.active(); }
    void first() override { query_.first(); }
    void next() override { query_.next(); }
    bool eof() const override { return query_.eof(); }
    Value value(int field) const override;

private:
    db::Query& query_;
};

// A database value as the report engine takes it.
Value toValue(const db::Variant& value);

}  // namespace zulka::report
