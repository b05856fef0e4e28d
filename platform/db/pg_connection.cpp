#include "platform/db/pg_connection.h"

namespace zulka::db::pg {
namespace {

// libpq's own notice processor (it prints to stderr and ignores its argument). A handle made
// from a conninfo libpq refuses never touches the network and carries the default hooks.
PQnoticeProcessor defaultNoticeProcessor() {
    static const PQnoticeProcessor processor = [] {
        PGconn* probe = PQconnectStart("zulka_no_such_option=1");
        const PQnoticeProcessor found = probe ? PQsetNoticeProcessor(probe, nullptr, nullptr) : nullptr;
        PQfinish(probe);
        return found;
    }();
    return processor;
}

}  // namespace

BorrowedConnection::BorrowedConnection(PGconn* handle, PQnoticeProcessor processor, void* argument)
    : handle_(handle) {
    // libpq hands back the replaced processor but not its argument, so only libpq's default
    // processor (which takes no argument) is replaced and later put back exactly. A processor
    // the owner installed stays in place and keeps receiving the notices.
    const PQnoticeProcessor current = PQsetNoticeProcessor(handle_, nullptr, nullptr);
    if (current != nullptr && current == defaultNoticeProcessor()) {
        PQsetNoticeProcessor(handle_, processor, argument);
        replaced_ = current;
    }
}

BorrowedConnection::~BorrowedConnection() {
    if (replaced_) PQsetNoticeProcessor(handle_, replaced_, nullptr);
}

OwnedConnection::OwnedConnection(PGconn* handle, PQnoticeProcessor processor, void* argument)
    : handle_(handle) {
    if (handle) PQsetNoticeProcessor(handle, processor, argument);
}

}  // namespace zulka::db::pg
