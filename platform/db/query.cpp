/*
 * Runs an Oracle-style statement through its translation on the aliased database's session and
 * keeps the fetched rows for cursor-style reading. An edit to the statement text closes the query
 * and marks the parameter list stale, and the list is rebuilt from the translation only on first
 * use. run binds the parameters in the session's character set, wraps the server result in a
 * ResultSet with one Field per column, and registers the query with its database. Navigation moves
 * row_, bof_ and eof_. Cached edits and bookmarks are tied to one open result, and generation_
 * counts the opens.
 */
#include "platform/db/query.h"

#include <algorithm>
#include <unordered_map>

#include "platform/db/client_encoding.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/result_set.h"
#include "platform/db/session.h"
#include "platform/db/sql_translation.h"
#include "platform/db/text_lines.h"

namespace zulka::db {
// Cached edits of one open result, keyed by row and column.
class EditCache {
public:
    // Key is row * fieldCount + column, so with 3 columns, row 2 column 1 is key 7.
    std::unordered_map<std::uint64_t, Variant> values;
};

// The callback given to sql_ runs statementChanged, which closes the query and marks its
// parameters stale.
Query::Query(std::string databaseName) : databaseName_(std::move(databaseName)), sql_([this] { statementChanged(); }) {}

Query::~Query() {
    // close unregisters the query, so its database keeps no pointer to a destroyed query.
    close();
}

void Query::setDatabaseName(std::string alias) {
    // The open rows came from the old alias's database, so they are dropped before the alias
    // changes.
    close();
    databaseName_ = std::move(alias);
}

void Query::statementChanged() {
    close();
    paramsStale_ = true;
}

void Query::ensureParams() {
    if (!paramsStale_) return;
    std::vector<Param> fresh;
    if (!sql_.empty()) {
        const auto translated = translateCached(sql_.text());
        for (const auto& name : translated->parameterNames) {
            // A value already given survives a statement edit while its name stays, matched
            // ignoring case. If ":ID" becomes ":id and :x", id keeps its value and x starts unset.
            const auto kept = std::find_if(params_.begin(), params_.end(),
                                           [&](const Param& p) { return equalsIgnoringCase(p.name(), name); });
            fresh.push_back(kept != params_.end() ? *kept : Param(name));
        }
    }
    params_ = std::move(fresh);
    paramsStale_ = false;
}

std::size_t Query::paramCount() {
    ensureParams();
    return params_.size();
}

Param& Query::param(std::size_t index) {
    ensureParams();
    if (index >= params_.size()) throw DatabaseError("Parameter index " + std::to_string(index) + " out of range");
    return params_[index];
}

Param* Query::findParam(std::string_view name) {
    ensureParams();
    for (auto& p : params_)
        if (equalsIgnoringCase(p.name(), name)) return &p;
    return nullptr;
}

Param& Query::paramByName(std::string_view name) {
    if (Param* found = findParam(name)) return *found;
    throw DatabaseError("Parameter '" + std::string(name) + "' not found");
}

Database& Query::resolveDatabase() const {
    Database* database = Database::find(databaseName_);
    if (!database) throw DatabaseError("Unknown database alias '" + databaseName_ + "'");
    return *database;
}

namespace {

// The session's own settings, read from what the server reports, never changed: the host's
// session stays as the host set it.
std::string_view parameterStatus(PGconn* handle, const char* name, std::string_view fallback) {
    const char* value = PQparameterStatus(handle, name);
    return value ? std::string_view(value) : fallback;
}

// The translated statement in the session's character set.
TranslatedSql inEncoding(const TranslatedSql& sql, ClientEncoding encoding) {
    TranslatedSql converted = sql;
    for (auto& statement : converted.statements) statement.sql = toClientEncoding(statement.sql, encoding);
    for (auto& value : converted.fixedValues) value = toClientEncoding(value, encoding);
    return converted;
}

}  // namespace

void Query::run(bool wantRows) {
    const std::string text = sql_.text();
    // A statement of only blanks is refused before it is translated or sent.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) throw DatabaseError("No SQL statement available");
    const auto translated = translateCached(text);
    ensureParams();
    Database& database = resolveDatabase();
    Session& session = database.session();
    // The session's own client_encoding decides how text is sent. UTF8 is assumed when the server
    // reports none.
    const ClientEncoding encoding = clientEncodingOf(parameterStatus(session.handle(), "client_encoding", "UTF8"));
    std::vector<Variant> values;
    values.reserve(params_.size());
    for (const auto& p : params_) {
        if (!p.isSet()) throw DatabaseError("No value for parameter '" + p.name() + "'");
        const Variant& value = p.value();
        if (value.type() != Variant::Type::Text) values.push_back(value);
        else if (value.toString().empty()) values.emplace_back();  // Oracle stores empty text as NULL
        else values.emplace_back(toClientEncoding(value.toString(), encoding));
    }
    pg::Result result;
    try {
        // Under UTF8 the translated statement is sent as it is, with no converted copy.
        if (encoding == ClientEncoding::Utf8) result = session.run(*translated, values, wantRows);
        else result = session.run(inEncoding(*translated, encoding), values, wantRows);
    } catch (const ConnectionLost&) {
        // The database drops the broken connection before the error passes on unchanged.
        database.dropConnection();
        throw;
    } catch (const TranslationError&) {
        // TranslationError is also a DatabaseError. It is caught here first so the next handler
        // does not re-throw it as a plain DatabaseError and lose its type.
        throw;
    } catch (const DatabaseError& e) {
        // Server messages come in the session's encoding and are converted back. The SQLSTATE is
        // kept as it is.
        if (encoding == ClientEncoding::Utf8) throw;
        throw DatabaseError(fromClientEncoding(e.what(), encoding), e.sqlState(), fromClientEncoding(e.detail(), encoding),
                            fromClientEncoding(e.hint(), encoding));
    }
    // execSql stops here, and the Result clears the server result as it goes out of scope.
    if (!wantRows) return;

    // The server's DateStyle is passed so the ResultSet can read date text in that style.
    auto rows = std::make_unique<ResultSet>(
        std::move(result), dateFormatOf(parameterStatus(session.handle(), "DateStyle", "ISO, MDY")), encoding);
    // Rows and fields are built aside and installed only at the end, so an exception while
    // building leaves the query as it was.
    std::vector<Field> fields;
    fields.reserve(static_cast<std::size_t>(rows->columnCount()));
    for (int c = 0; c < rows->columnCount(); ++c)
        fields.emplace_back(*this, c, rows->columnName(c), fieldTypeOf(rows->columnType(c)), rows->columnType(c));
    result_ = std::move(rows);
    fields_ = std::move(fields);
    edits_.reset();
    // A new generation makes bookmarks from any earlier open fail bookmarkValid.
    ++generation_;
    // With the registration, the database can detach the query through detachFromDatabase.
    database.registerDataSet(*this);
    registeredWith_ = &database;
    first();
}

void Query::open() {
    // An open query is not refreshed here. reopen closes it first.
    if (active()) return;
    run(true);
}

void Query::execSql() {
    run(false);
}

void Query::close() {
    if (registeredWith_) registeredWith_->unregisterDataSet(*this);
    registeredWith_ = nullptr;
    fields_.clear();
    result_.reset();
    edits_.reset();
    // A closed query reads like an empty one: row 0 with both bof and eof set.
    row_ = 0;
    bof_ = eof_ = true;
}

void Query::detachFromDatabase() {
    // The pointer is cleared first, so close does not call back into a database that is going
    // away.
    registeredWith_ = nullptr;
    close();
}

void Query::requireActive(const char* operation) const {
    if (!active()) throw DatabaseError(std::string("Cannot perform ") + operation + " on a closed dataset");
}

int Query::fieldCount() const {
    return static_cast<int>(fields_.size());
}

Field& Query::field(int index) {
    requireActive("this operation");
    if (index < 0 || index >= fieldCount()) throw DatabaseError("Field index " + std::to_string(index) + " out of range");
    return fields_[static_cast<std::size_t>(index)];
}

Field* Query::findField(std::string_view name) {
    // No active check: on a closed query fields_ is empty and the result is nullptr.
    for (auto& f : fields_)
        if (equalsIgnoringCase(f.fieldName(), name)) return &f;
    return nullptr;
}

Field& Query::fieldByName(std::string_view name) {
    requireActive("this operation");
    if (Field* found = findField(name)) return *found;
    throw DatabaseError("Field '" + std::string(name) + "' not found");
}

std::vector<std::string> Query::fieldNames() const {
    std::vector<std::string> names;
    for (const auto& f : fields_) names.push_back(f.fieldName());
    return names;
}

bool Query::isEmpty() const {
    return !result_ || result_->rowCount() == 0;
}

std::size_t Query::recordCount() const {
    return result_ ? result_->rowCount() : 0;
}

std::size_t Query::recNo() const {
    return isEmpty() ? 0 : row_ + 1;
}

void Query::first() {
    requireActive("First");
    row_ = 0;
    bof_ = true;
    eof_ = isEmpty();
}

void Query::last() {
    requireActive("Last");
    // The isEmpty check keeps recordCount() - 1 from wrapping.
    row_ = isEmpty() ? 0 : recordCount() - 1;
    eof_ = true;
    bof_ = isEmpty();
}

void Query::next() {
    requireActive("Next");
    // On the last row the cursor stays put and only eof is set. With 3 rows at row 2, 3 < 3 fails.
    if (row_ + 1 < recordCount()) {
        ++row_;
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::prior() {
    requireActive("Prior");
    // At row 0 the cursor stays put and only bof is set.
    if (row_ > 0 && !isEmpty()) {
        --row_;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void Query::moveBy(std::ptrdiff_t distance) {
    // Steps one row at a time and stops at eof or bof, dropping the rest. A move of 5 from row 0
    // of 3 rows ends on row 2 with eof set.
    for (; distance > 0 && !eof_; --distance) next();
    for (; distance < 0 && !bof_; ++distance) prior();
}

Bookmark Query::bookmark() const {
    requireActive("GetBookmark");
    return Bookmark{row_, generation_};
}

bool Query::bookmarkValid(const Bookmark& mark) const {
    // Needs an open query, the same generation, and a row still within the result.
    return active() && mark.generation == generation_ && mark.row < recordCount();
}

void Query::gotoBookmark(const Bookmark& mark) {
    if (!bookmarkValid(mark)) throw DatabaseError("Record not found: the bookmark is not valid for this dataset");
    row_ = mark.row;
    bof_ = eof_ = false;
}

void Query::setCachedUpdates(bool on) {
    cachedUpdates_ = on;
    // Turning cached updates off discards every edit at once.
    if (!on) edits_.reset();
}

void Query::cancelUpdates() {
    edits_.reset();
}

void Query::setCachedValue(int column, const Variant& value) {
    requireActive("Edit");
    if (!cachedUpdates_) throw DatabaseError("Cannot modify a read-only dataset");
    if (isEmpty()) throw DatabaseError("Cannot modify an empty dataset");
    if (!edits_) edits_ = std::make_unique<EditCache>();
    // Same key scheme as EditCache.
    edits_->values[static_cast<std::uint64_t>(row_) * static_cast<std::uint64_t>(fieldCount()) +
                   static_cast<std::uint64_t>(column)] = value;
}

const Variant* Query::cachedValue(std::size_t row, int column) const {
    // Bad rows and columns throw even when no edits exist, and the check runs before valueAt or
    // isNullAt touch result_.
    requireActive("this operation");
    if (row >= recordCount() || column < 0 || column >= fieldCount())
        throw DatabaseError("Row or column out of range");
    if (!edits_) return nullptr;
    const auto found = edits_->values.find(static_cast<std::uint64_t>(row) * static_cast<std::uint64_t>(fieldCount()) +
                                           static_cast<std::uint64_t>(column));
    return found != edits_->values.end() ? &found->second : nullptr;
}

Variant Query::valueAt(std::size_t row, int column) const {
    if (const Variant* edited = cachedValue(row, column)) return *edited;
    // With no edit, the column's FieldType decides how the stored value is read.
    return result_->value(row, column, fields_[static_cast<std::size_t>(column)].dataType());
}

bool Query::isNullAt(std::size_t row, int column) const {
    // An edit to Null reports null whatever the server's row holds.
    if (const Variant* edited = cachedValue(row, column)) return edited->isNull();
    return result_->isNull(row, column);
}

}  // namespace zulka::db
