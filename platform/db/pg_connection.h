#pragma once

#include <libpq-fe.h>

#include <memory>

namespace zulka::db::pg {

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
// A server result, cleared on every path.
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// A connection someone else opened and owns (the host's). It is used, never closed. While it is
// borrowed, notices go to `processor` unless the owner installed a processor of its own; the
// processor it replaced is put back when it is given back.
class BorrowedConnection {
public:
    BorrowedConnection(PGconn* handle, PQnoticeProcessor processor, void* argument);
    ~BorrowedConnection();
    BorrowedConnection(const BorrowedConnection&) = delete;
    BorrowedConnection& operator=(const BorrowedConnection&) = delete;

    PGconn* get() const { return handle_; }

private:
    PGconn* handle_;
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
