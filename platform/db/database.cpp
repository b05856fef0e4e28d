/*
 * Implements the database component. A process-wide registry lets queries find a component by
 * alias. Each component holds at most one Session, built around either a borrowed host handle
 * (adopt) or a connection it opens itself (connectByItself). Queries register as datasets so close
 * and the destructor can reach them, and libpq notices come back through noticeReceived into a
 * bounded queue.
 */
#include "platform/db/database.h"

#include <algorithm>

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/text_lines.h"

namespace zulka::db {
namespace {

// The components alive in the process, found by alias the way queries name them.
std::vector<Database*>& registry() {
    // A function-local static, so the registry exists before the first component is constructed.
    static std::vector<Database*> databases;
    return databases;
}

constexpr std::size_t kKeptNotices = 100;

}  // namespace

Database::Database(std::string alias) : alias_(std::move(alias)) {
    // Checked before registering, so a refused component never enters the registry.
    if (find(alias_)) throw DatabaseError("A database with alias '" + alias_ + "' already exists");
    registry().push_back(this);
}

Database::~Database() {
    // Walks a copy, so a query that leaves the list during the call does not disturb the loop.
    for (Query* query : std::vector<Query*>(dataSets_)) query->detachFromDatabase();
    session_.reset();
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Database* Database::find(std::string_view alias) {
    for (Database* database : registry())
        if (equalsIgnoringCase(database->alias_, alias)) return database;
    return nullptr;
}

void Database::setParams(std::vector<std::string> lines) {
    if (connected())
        throw DatabaseError("The parameter list of database '" + alias_ + "' can only be changed while it is not connected");
    params_ = std::move(lines);
}

void Database::setParamsText(std::string_view text) {
    setParams(splitLines(text));
}

std::optional<std::string> Database::paramValue(std::string_view name) const {
    for (const auto& line : params_) {
        const auto equals = line.find('=');
        // The name is compared as written up to '=', so blanks count: "SERVER NAME =x" does not
        // match "SERVER NAME".
        if (equals != std::string::npos && equalsIgnoringCase(std::string_view(line).substr(0, equals), name))
            return line.substr(equals + 1);
    }
    return std::nullopt;
}

void Database::adopt(pg_conn* handle) {
    if (connected()) throw DatabaseError("Database '" + alias_ + "' is already connected");
    if (!handle || PQstatus(handle) != CONNECTION_OK)
        throw DatabaseError("Database '" + alias_ + "' was given a connection handle that is not open");
    session_ = std::make_unique<Session>(std::make_unique<pg::BorrowedConnection>(handle, &noticeReceived, this));
}

void Database::release() {
    // An own connection stays open here; only close ends it.
    if (adopted()) session_.reset();
}

bool Database::adopted() const {
    return session_ && !session_->owned();
}

bool Database::connected() const {
    return session_ != nullptr;
}

pg_conn* Database::handle() const {
    return session_ ? session_->handle() : nullptr;
}

void Database::open() {
    if (!connected()) connectByItself();
}

void Database::close() {
    closeDataSets();
    session_.reset();
}

void Database::closeDataSets() {
    for (Query* query : std::vector<Query*>(dataSets_)) query->close();
}

const ConnectionSettings& Database::connectionSettings() {
    if (!settings_) settings_ = ConnectionSettings::load();
    return *settings_;
}

Session& Database::session() {
    open();
    return *session_;
}

void Database::connectByItself() {
    const ConnectionSettings& settings = connectionSettings();
    auto pick = [this](const std::string& setting, std::string_view param) {
        // A non-empty deployment setting wins over the parameter list: with server empty in the
        // settings and "SERVER NAME=db1" in the list, server is db1.
        return !setting.empty() ? setting : paramValue(param).value_or("");
    };
    const std::string server = pick(settings.server, "SERVER NAME");
    const std::string user = pick(settings.user, "USER NAME");
    const std::string password = pick(settings.password, "PASSWORD");
    const bool conninfo = isConnectionString(server);

    std::vector<const char*> keys, values;
    // Empty values are left out, so libpq falls back to its defaults. The stored pointers refer to
    // the strings passed in, which is why timeout and application are named locals that outlive
    // the connect call.
    auto add = [&](const char* key, const std::string& value) {
        if (value.empty()) return;
        keys.push_back(key);
        values.push_back(value.c_str());
    };
    // A server that does not answer must not hang the window that asked; a connection string
    // that sets its own timeout comes later and wins.
    const std::string timeout = "10";
    add("connect_timeout", timeout);
    // A connection string goes in as dbname with expand_dbname set, so libpq parses its keywords;
    // a bare host name goes in as host.
    add(conninfo ? "dbname" : "host", server);
    add("user", user);
    add("password", password);
    const std::string application = "zulka_relatorios";
    add("fallback_application_name", application);
    // PQconnectdbParams reads both arrays up to the null key.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* handle = PQconnectdbParams(keys.data(), values.data(), conninfo ? 1 : 0);
    auto owned = std::make_unique<pg::OwnedConnection>(handle, &noticeReceived, this);
    if (!handle || PQstatus(handle) != CONNECTION_OK) {
        // A null handle means libpq could not allocate one; trailing newlines and blanks of the
        // message are trimmed.
        std::string message = handle ? PQerrorMessage(handle) : "out of memory";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        throw DatabaseError("Could not connect database '" + alias_ + "': " + message, "08001");
    }
    session_ = std::make_unique<Session>(std::move(owned));
    if (!afterConnect_) return;
    try {
        afterConnect_(*this);
    } catch (...) {
        // A session without the role and settings of the after-connect event must not be used.
        close();
        throw;
    }
}

void Database::dropConnection() {
    // Only an own connection is dropped; an adopted handle belongs to the host and stays.
    if (session_ && session_->owned()) close();
}

void Database::registerDataSet(Query& query) {
    if (std::find(dataSets_.begin(), dataSets_.end(), &query) == dataSets_.end()) dataSets_.push_back(&query);
}

void Database::unregisterDataSet(Query& query) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), &query), dataSets_.end());
}

void Database::noticeReceived(void* self, const char* message) {
    auto& notices = static_cast<Database*>(self)->notices_;
    std::string text = message ? message : "";
    while (!text.empty() && text.back() == '\n') text.pop_back();
    notices.push_back(std::move(text));
    // Bounded at kKeptNotices: the 101st notice pushes out the oldest.
    if (notices.size() > kKeptNotices) notices.pop_front();
}

}  // namespace zulka::db
