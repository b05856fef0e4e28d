#pragma once

#include <libpq-fe.h>

#include <memory>

namespace zulka::db::pg {

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
// A server result, cleared on every path.
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// A connection someone else opened and owns (the host's). It is used, never closed; the notice
// processor installed while it is borrowed is put back when it is given back.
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
    OwnedConnection(PGconn* handle, PQnoticeProcessor processor, void* argument);

    PGconn* get() const { return handle_.get(); }

private:
    struct Finisher {
        void operator()(PGconn* handle) const { PQfinish(handle); }
    };
    std::unique_ptr<PGconn, Finisher> handle_;
};

}  // namespace zulka::db::pg
