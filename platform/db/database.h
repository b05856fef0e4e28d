#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection_settings.h"

struct pg_conn;

namespace zulka::db {

class Query;
class Session;

// The database component: one connection, known to queries by its alias in any letter case.
//
// It either adopts a connection handle that someone else opened (the host's `PGconn*`) and
// never closes it, or, when a query needs it and nothing is adopted, connects by itself from
// its parameter list and the deployment settings and then raises the after-connect event.
// Adopting never raises that event.
class Database {
public:
    // Registers the alias; two live components with the same alias (letter case ignored) are
    // refused with DatabaseError.
    explicit Database(std::string alias);
    ~Database();  // closes its datasets; closes an own connection, releases an adopted one
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The component registered under `alias`, letter case ignored; nullptr when none.
    static Database* find(std::string_view alias);

    const std::string& alias() const { return alias_; }

    // NAME=VALUE lines, in order. Replaceable only while not connected (DatabaseError else).
    const std::vector<std::string>& params() const { return params_; }
    void setParams(std::vector<std::string> lines);
    // Lines separated by CR LF or LF; a final line break adds no empty line.
    void setParamsText(std::string_view text);
    // The value of the first line NAME=..., the name compared without regard to letter case.
    std::optional<std::string> paramValue(std::string_view name) const;

    // Uses `handle` from now on without owning it. Throws DatabaseError when already connected
    // or when the handle is null or not connected. Does not raise the after-connect event.
    void adopt(pg_conn* handle);
    // Gives an adopted handle back without closing or touching it: the owner may have freed it
    // already (a host that reconnects). Open datasets keep their rows. Does nothing when no
    // handle is adopted.
    void release();
    bool adopted() const;

    // Connects by itself if not connected yet (a no-op when connected or adopted).
    void open();
    // Closes every dataset, then closes an own connection or releases an adopted handle.
    void close();
    bool connected() const;
    void closeDataSets();

    // Raised after an own connect succeeded, with the component connected. When it throws,
    // the connection is closed again and the failure propagates.
    void setAfterConnect(std::function<void(Database&)> handler) { afterConnect_ = std::move(handler); }

    // Deployment settings for an own connect; loaded from the file or environment on the first
    // own connect unless set here.
    void setConnectionSettings(ConnectionSettings settings) { settings_ = std::move(settings); }
    const ConnectionSettings& connectionSettings();

    // The live handle (adopted or own); nullptr when not connected.
    pg_conn* handle() const;

    // Server notices (RAISE NOTICE and the like) received while connected, oldest first; the
    // last hundred are kept.
    const std::deque<std::string>& notices() const { return notices_; }

private:
    friend class Query;

    Session& session();  // connects by itself when needed
    void registerDataSet(Query& query);
    void unregisterDataSet(Query& query);
    void connectByItself();
    void dropConnection();  // after a lost connection
    static void noticeReceived(void* self, const char* message);

    std::string alias_;
    std::vector<std::string> params_;
    std::function<void(Database&)> afterConnect_;
    std::optional<ConnectionSettings> settings_;
    std::unique_ptr<Session> session_;
    std::vector<Query*> dataSets_;
    std::deque<std::string> notices_;
};

}  // namespace zulka::db
