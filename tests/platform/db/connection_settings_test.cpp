// The settings file and how a `server` setting is taken: host name, connection string or URI.
#include <gtest/gtest.h>

#include "platform/db/connection_settings.h"
#include "platform/db/errors.h"

namespace zulka::db {
namespace {

TEST(ServerSetting, HostNamesConnectionStringsAndUrisAreToldApartBySyntax) {
    const struct {
        const char* server;
        bool connectionString;
    } cases[] = {
        {"postgres-db.example", false},  // a host name that merely starts like a URI scheme
        {"postgresql", false},
        {"db1", false},
        {"10.0.0.5", false},
        {"/var/run/postgresql", false},
        {"host=db1 dbname=erp", true},
        {"dbname = erp", true},
        {"postgresql://db1:5433/erp", true},
        {"postgres://relatorios@db1/erp", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        EXPECT_EQ(isConnectionString(c.server), c.connectionString);
    }
}

}  // namespace
}  // namespace zulka::db
