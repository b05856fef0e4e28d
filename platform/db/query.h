#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/field.h"
#include "platform/db/param.h"
#include "platform/db/statement_lines.h"
#include "platform/db/variant.h"

namespace zulka::db {

class Database;
class ResultSet;
class EditCache;

// A position in an open query's result. Valid until the query closes or reopens.
struct Bookmark {
    std::size_t row = 0;
    std::uint64_t generation = 0;
};

// A statement on a database named by alias ("Data_Base", in any letter case), with named
// parameters, a fetched result to move through, and optional cached edits.
//
// The statement is written in Oracle SQL and translated just before it is sent. Changing the
// statement closes the query. Every failure throws DatabaseError (ConnectionLost when the
// connection broke); a failed Open leaves the query closed and ready to be used again.
class Query {
public:
    explicit Query(std::string databaseName = "Data_Base");
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const std::string& databaseName() const { return databaseName_; }
    void setDatabaseName(std::string alias);  // closes the query

    StatementLines& sql() { return sql_; }
    const StatementLines& sql() const { return sql_; }

    // Parameters of the current statement, in order of first appearance. A name is matched
    // without regard to letter case; an unknown name throws DatabaseError.
    std::size_t paramCount();
    Param& param(std::size_t index);
    Param& paramByName(std::string_view name);
    Param* findParam(std::string_view name);

    // Runs the statement and fetches its rows; the query is then at its first row.
    // Opening an open query does nothing.
    void open();
    // Runs a statement that returns no rows (DML, a block, SET ROLE); the query stays closed.
    void execSql();
    void close();  // drops the rows and every cached edit
    bool active() const { return result_ != nullptr; }
    void reopen() { close(); open(); }

    // Fields of the open result, in column order.
    int fieldCount() const;
    Field& field(int index);
    Field& fieldByName(std::string_view name);  // letter case ignored; unknown name throws
    Field* findField(std::string_view name);
    std::vector<std::string> fieldNames() const;

    // Navigation. Bof is true after First or after Prior on the first row; Eof after Next on
    // the last row, after Last, and on an empty result.
    void first();
    void next();
    void prior();
    void last();
    void moveBy(std::ptrdiff_t distance);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty() const;
    std::size_t recordCount() const;
    std::size_t recNo() const;  // 1-based; 0 on an empty or closed query

    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark& mark) const;
    void gotoBookmark(const Bookmark& mark);  // throws DatabaseError for a stale bookmark

    // Cached edits: with cached updates on, Field::setValue changes the query's copy of the
    // row and nothing else. Edits are never sent to the database and vanish on close.
    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    void cancelUpdates();

    // Random access for data pipes: the value of column `column` in row `row` (0-based).
    Variant valueAt(std::size_t row, int column) const;
    bool isNullAt(std::size_t row, int column) const;

private:
    friend class Field;
    friend class Database;

    void statementChanged();
    void ensureParams();
    Database& resolveDatabase() const;
    void run(bool wantRows);
    void requireActive(const char* operation) const;
    void setCachedValue(int column, const Variant& value);
    const Variant* cachedValue(std::size_t row, int column) const;
    void detachFromDatabase();  // the database goes away

    std::string databaseName_;
    Database* registeredWith_ = nullptr;
    StatementLines sql_;
    std::vector<Param> params_;
    bool paramsStale_ = true;
    std::unique_ptr<ResultSet> result_;
    std::vector<Field> fields_;
    std::size_t row_ = 0;
    bool bof_ = true;
    bool eof_ = true;
    bool cachedUpdates_ = false;
    std::unique_ptr<EditCache> edits_;
    std::uint64_t generation_ = 0;
};

}  // namespace zulka::db
