#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "data/datamodule_library.h"
#include "platform/ui/exception_hook.h"
#include "tests/database/host_database_fixture.h"

namespace zulka::test {

// A suite on the demo database whose data module has adopted a connection of the test's own, as
// the host's hand-over leaves it: dates read and written as dd/mm/yyyy, company 1 the session's.
// Failures that reach the exception hook are collected in |failures| instead of shown.
class DemoSessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { database = new HostDatabase({"--demo"}); }
    static void TearDownTestSuite() {
        delete database;
        database = nullptr;
    }

    void SetUp() override {
        connection.emplace(database->connect());
        DataModule_Library = new TDataModule_Library(nullptr);
        DataModule_Library->Database1.adopt(connection->get());
        execute(connection->get(), "select zulka.set_nls_parameters(); select zulka.pkg_zulka__set_empresa(1)");
        previousHook = ui::setExceptionHook([this](QObject*, const std::exception& e) { failures << e.what(); });
    }

    void TearDown() override {
        ui::setExceptionHook(previousHook);
        delete DataModule_Library;
        DataModule_Library = nullptr;
        connection.reset();
    }

    static inline HostDatabase* database = nullptr;
    std::optional<PgConnection> connection;
    ui::ExceptionHook previousHook;
    QStringList failures;
};

}  // namespace zulka::test
