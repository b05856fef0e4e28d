#pragma once

#include <string>

#include "platform/db/query.h"

namespace zulka::db {

// A query made for one statement and freed when the scope ends, whatever way it ends:
//
//     TemporaryQuery q;                 // on "Data_Base"
//     q->sql().add("select ...");
//     q->paramByName("empresa").setAsFloat(1);
//     q->open();
//     auto name = q->fieldByName("NOME").asString();
class TemporaryQuery {
public:
    explicit TemporaryQuery(std::string databaseName = "Data_Base") : query_(std::move(databaseName)) {}

    Query& operator*() { return query_; }
    Query* operator->() { return &query_; }
    Query& get() { return query_; }

private:
    Query query_;
};

}  // namespace zulka::db
