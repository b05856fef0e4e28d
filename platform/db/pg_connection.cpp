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

NoticeRoute::NoticeRoute(const BorrowedConnection* borrowed) {
    if (!borrowed) return;
    // A null processor only asks which one is installed.
    const PQnoticeProcessor current = PQsetNoticeProcessor(borrowed->handle_, nullptr, nullptr);
    if (current == nullptr || current != defaultNoticeProcessor()) return;
    PQsetNoticeProcessor(borrowed->handle_, borrowed->processor_, borrowed->argument_);
    handle_ = borrowed->handle_;
    replaced_ = current;
}

NoticeRoute::~NoticeRoute() {
    if (handle_) PQsetNoticeProcessor(handle_, replaced_, nullptr);
}

OwnedConnection::OwnedConnection(PGconn* handle, PQnoticeProcessor processor, void* argument)
    : handle_(handle) {
    if (handle) PQsetNoticeProcessor(handle, processor, argument);
}

}  // namespace zulka::db::pg
