#pragma once

#include <libpq-fe.h>

#include <memory>

namespace zulka::db::pg {

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
// A server result, cleared on every path.
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// A connection someone else opened and owns (the host's). It is used, never closed, and touched
// only while a statement of ours runs on it: the owner may free it or change its hooks at any
// moment in between (a host that reconnects frees the old one before handing over the new), so
// neither taking nor giving it back does anything to it.
class BorrowedConnection {
public:
    BorrowedConnection(PGconn* handle, PQnoticeProcessor processor, void* argument)
        : handle_(handle), processor_(processor), argument_(argument) {}
    BorrowedConnection(const BorrowedConnection&) = delete;
    BorrowedConnection& operator=(const BorrowedConnection&) = delete;

    PGconn* get() const { return handle_; }

private:
    friend class NoticeRoute;
    PGconn* handle_;
    PQnoticeProcessor processor_;
    void* argument_;
};

// For the duration of one of our statements on a borrowed connection, the server's notices go to
// our processor, unless the owner installed a processor of its own, which keeps receiving them.
// libpq hands back a replaced processor but not its argument, so only libpq's default processor
// (which takes none) is replaced, and it is put back when the statement is done. Does nothing for
// a connection of our own (null), whose notices always come to us.
class NoticeRoute {
public:
    explicit NoticeRoute(const BorrowedConnection* borrowed);
    ~NoticeRoute();
    NoticeRoute(const NoticeRoute&) = delete;
    NoticeRoute& operator=(const NoticeRoute&) = delete;

private:
    PGconn* handle_ = nullptr;
    PQnoticeProcessor replaced_ = nullptr;
};

// A connection this layer opened itself, closed when it goes.
class OwnedConnection {
public:
    // Takes `handle` even when it failed to connect, so that it is finished on every path.
    OwnedConnection(PGconn* handle, PQnoticeProcessor processor, void* argument);

    PGconn* get() const { return handle_.get(); }

private:
    struct Finisher {
        void operator()(PGconn* handle) const { PQfinish(handle); }
    };
    std::unique_ptr<PGconn, Finisher> handle_;
};

}  // namespace zulka::db::pg
