// The database component: adopting and releasing the host's handle, its parameter list, the
// alias registry, and connecting by itself with the after-connect event.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/temporary_query.h"
#include "tests/platform/db/host_schema.h"
#include "tests/support/test_database.h"

namespace zulka::db {
namespace {

// The suite shares one test database, created once with the host schema; every test builds its own
// Database component under the alias Data_Base.
class DatabaseComponent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        database_ = std::make_unique<zulka::test::TestDatabase>("db_component");
        test::createHostSchema(database_->connect().get());
    }
    static void TearDownTestSuite() { database_.reset(); }

    // What the data module does after an own connect: the role, the NLS settings and the
    // company of the parameter list.
    static void afterConnect(Database& db) {
        // Runs the role, NLS and company statements in that order on the component's own alias;
        // the role password comes from the connection settings.
        TemporaryQuery role(db.alias());
        role->sql().add("SET ROLE ZULKA_USER IDENTIFIED BY :senha");
        role->paramByName("senha").setAsString(db.connectionSettings().rolePassword);
        role->execSql();
        role->sql().setText("BEGIN ZULKA.SET_NLS_PARAMETERS; END;");
        role->execSql();
        role->sql().setText("BEGIN ZULKA.PKG_ZULKA.SET_EMPRESA(:empresa); END;");
        // A missing DEFAULT COMPANY parameter falls back to company 1.
        role->paramByName("empresa").setAsFloat(std::stod(db.paramValue("DEFAULT COMPANY").value_or("1")));
        role->execSql();
    }

    static ConnectionSettings settings() {
        // The server setting is the test database's connection string; user and password stay
        // empty.
        return ConnectionSettings{database_->conninfo(), "", "", test::kRolePassword};
    }

    static std::string value(const std::string& alias, const std::string& sql) {
        TemporaryQuery query(alias);
        query->sql().add(sql);
        query->open();
        return query->field(0).asString();
    }

    static inline std::unique_ptr<zulka::test::TestDatabase> database_;
};

TEST_F(DatabaseComponent, AdoptedHandleIsUsedReleasedAndNeverClosed) {
    auto host = database_->connect();
    // With a null processor libpq changes nothing and returns the current one, so this reads the
    // host's processor for the comparison at the end.
    const PQnoticeProcessor hostProcessor = PQsetNoticeProcessor(host.get(), nullptr, nullptr);
    int afterConnectRuns = 0;
    {
        Database db("Data_Base");
        db.setAfterConnect([&](Database&) { ++afterConnectRuns; });
        db.adopt(host.get());
        EXPECT_TRUE(db.adopted());
        EXPECT_EQ(db.handle(), host.get());
        // The same backend pid through the alias, looked up in another letter case, shows queries
        // run on the adopted handle.
        EXPECT_EQ(value("data_base", "SELECT pg_backend_pid() P FROM DUAL"),
                  zulka::test::queryValue(host.get(), "SELECT pg_backend_pid()"));

        // Notices of the server go to the component while it holds the handle.
        TemporaryQuery notice;
        notice->sql().add("BEGIN ZULKA.AVISO('olá'); END;");
        notice->execSql();
        ASSERT_FALSE(db.notices().empty());
        EXPECT_NE(db.notices().back().find("olá"), std::string::npos);

        TemporaryQuery open;
        open->sql().add("SELECT id FROM zulka.cliente");
        open->open();
        db.close();  // closes the datasets and gives the handle back
        EXPECT_FALSE(open->active());
        EXPECT_FALSE(db.connected());
        // Adopting again and leaving the scope checks that the destructor gives the handle back as
        // close does.
        db.adopt(host.get());
    }  // destroying the component releases the handle too
    // The after-connect event never runs for an adopted handle, only for an own connect.
    EXPECT_EQ(afterConnectRuns, 0);
    EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK);
    EXPECT_EQ(zulka::test::queryValue(host.get(), "SELECT count(*) FROM zulka.cliente"), "3");
    EXPECT_EQ(PQsetNoticeProcessor(host.get(), nullptr, nullptr), hostProcessor);
}

TEST_F(DatabaseComponent, HostNoticeProcessorStaysInPlace) {
    auto host = database_->connect();
    std::vector<std::string> received;
    // A lambda without captures converts to the plain function pointer libpq expects.
    const PQnoticeProcessor processor = [](void* arg, const char* message) {
        static_cast<std::vector<std::string>*>(arg)->push_back(message);
    };
    PQsetNoticeProcessor(host.get(), processor, &received);
    Database db("Data_Base");
    db.adopt(host.get());
    TemporaryQuery notice;
    notice->sql().add("BEGIN ZULKA.AVISO('para o host'); END;");
    notice->execSql();
    db.release();
    // With the host's own processor installed, the notice reaches it once, and the processor is
    // still the host's after release.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_NE(received[0].find("para o host"), std::string::npos);
    EXPECT_EQ(PQsetNoticeProcessor(host.get(), nullptr, nullptr), processor);
}

TEST_F(DatabaseComponent, AliasIsFoundInAnyLetterCaseAndOnlyOnce) {
    Database db("Data_Base");
    EXPECT_EQ(Database::find("DATA_BASE"), &db);
    EXPECT_EQ(Database::find("data_base"), &db);
    EXPECT_EQ(Database::find("Other"), nullptr);
    // A second component whose alias differs only in case is refused.
    EXPECT_THROW(Database("DATA_BASE"), DatabaseError);
    // A query bound to an alias no component holds fails when it opens.
    Query query("Elsewhere");
    query.sql().add("SELECT 1 FROM DUAL");
    EXPECT_THROW(query.open(), DatabaseError);
}

TEST_F(DatabaseComponent, ParameterListChangesOnlyWhileDetached) {
    auto host = database_->connect();
    Database db("Data_Base");
    // Lines split on CRLF and each at its first '=', so NAME keeps the value a=b; lookups ignore
    // letter case and an empty value differs from a missing name.
    db.setParamsText("LANGUAGE=3\r\nDEFAULT COMPANY=\r\nNAME=a=b\r\n");
    EXPECT_EQ(db.params(), (std::vector<std::string>{"LANGUAGE=3", "DEFAULT COMPANY=", "NAME=a=b"}));
    EXPECT_EQ(db.paramValue("language"), "3");
    EXPECT_EQ(db.paramValue("DEFAULT COMPANY"), "");
    EXPECT_EQ(db.paramValue("NAME"), "a=b");
    EXPECT_EQ(db.paramValue("MISSING"), std::nullopt);
    db.adopt(host.get());
    // While a handle is adopted the list is refused and keeps its old values.
    EXPECT_THROW(db.setParams({"LANGUAGE=2"}), DatabaseError);
    EXPECT_EQ(db.paramValue("LANGUAGE"), "3");
    db.release();
    db.setParamsText("");
    EXPECT_TRUE(db.params().empty());
}

TEST_F(DatabaseComponent, OwnConnectRunsTheAfterConnectStatements) {
    Database db("Data_Base");
    // The SERVER NAME parameter is ignored because the connection settings name a server.
    db.setParams({"SERVER NAME=ignored when the settings name a server", "DEFAULT COMPANY=3"});
    db.setConnectionSettings(settings());
    int runs = 0;
    db.setAfterConnect([&](Database& d) {
        ++runs;
        afterConnect(d);
    });
    // Nothing connects until the first query; value() makes the component connect, which runs the
    // event once, so the company comes from DEFAULT COMPANY=3.
    EXPECT_FALSE(db.connected());
    EXPECT_EQ(value("DATA_BASE", "select ZULKA.PKG_ZULKA.Get_Empresa EMPRESA from dual"), "3");
    EXPECT_EQ(value("Data_Base", "SELECT current_user U FROM DUAL"), "zulka_user");
    EXPECT_EQ(value("Data_Base", "SELECT current_setting('DateStyle') S FROM DUAL"), "SQL, DMY");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(db.adopted());
}

TEST_F(DatabaseComponent, FailedAfterConnectClosesTheConnectionAgain) {
    Database db("Data_Base");
    auto wrong = settings();
    // The wrong role password makes SET ROLE in the after-connect step fail, which must close the
    // new connection and keep the password out of the message.
    wrong.rolePassword = "NOT THE ROLE PASSWORD";
    db.setConnectionSettings(wrong);
    db.setAfterConnect(&afterConnect);
    Query query;
    query.sql().add("SELECT 1 X FROM DUAL");
    try {
        query.open();
        FAIL() << "the role password is wrong";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), "28P01");
        EXPECT_EQ(std::string(e.what()).find(wrong.rolePassword), std::string::npos);
    }
    EXPECT_FALSE(db.connected());
    EXPECT_FALSE(query.active());
    // With the right settings the same query object connects and opens.
    db.setConnectionSettings(settings());
    query.open();
    EXPECT_EQ(query.field(0).asInteger(), 1);
}

TEST_F(DatabaseComponent, UnreachableServerIsAClearError) {
    Database db("Data_Base");
    // connect_timeout bounds the wait for the missing socket; the message must name the alias and
    // not the password.
    db.setConnectionSettings({"host=/nonexistent port=1 dbname=x connect_timeout=2", "u", "secret-pw", ""});
    Query query;
    query.sql().add("SELECT 1 X FROM DUAL");
    try {
        query.open();
        FAIL() << "no server there";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("Could not connect database 'Data_Base'"), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find("secret-pw"), std::string::npos);
    }
    EXPECT_FALSE(db.connected());
}

TEST_F(DatabaseComponent, LostConnectionSaysSoAndAnOwnConnectionComesBack) {
    Database db("Data_Base");
    db.setConnectionSettings(settings());
    // The first value() connects the component; its backend is then ended from a second session.
    const std::string pid = value("Data_Base", "SELECT pg_backend_pid() P FROM DUAL");
    const auto admin = database_->connect();
    zulka::test::queryValue(admin.get(), "SELECT pg_terminate_backend(" + pid + ")");
    Query query;
    query.sql().add("SELECT 1 X FROM DUAL");
    // The first use after the backend ended reports ConnectionLost; the next open connects again
    // and gets another backend pid.
    EXPECT_THROW(query.open(), ConnectionLost);
    EXPECT_FALSE(query.active());
    query.open();  // the component connects again by itself
    EXPECT_EQ(query.field(0).asInteger(), 1);
    EXPECT_NE(value("Data_Base", "SELECT pg_backend_pid() P FROM DUAL"), pid);
}

TEST_F(DatabaseComponent, SettingsComeFromTheFileAndTheEnvironment) {
    // The pid in the file name keeps parallel test runs apart.
    const auto file = std::filesystem::temp_directory_path() / ("zulka_settings_" + std::to_string(getpid()) + ".ini");
    // The section name matches in any case, the server line of another section and the ';' line
    // are skipped, and the environment password takes the place of the file's.
    std::ofstream(file) << "; deployment\n[other]\nserver = no\n[Database]\nserver = host=db1 dbname=erp\n"
                           "user = relatorios\npassword = p1\nrole_password = R1\n";
    setenv("ZULKA_SETTINGS", file.c_str(), 1);
    setenv("ZULKA_DB_PASSWORD", "from-environment", 1);
    const auto loaded = ConnectionSettings::load();
    unsetenv("ZULKA_DB_PASSWORD");
    EXPECT_EQ(loaded.server, "host=db1 dbname=erp");
    EXPECT_EQ(loaded.user, "relatorios");
    EXPECT_EQ(loaded.password, "from-environment");
    EXPECT_EQ(loaded.rolePassword, "R1");

    std::ofstream(file) << "[database]\nserver\n";
    try {
        ConnectionSettings::load();
        FAIL() << "a line without = must be refused";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos);
    }
    std::filesystem::remove(file);
    // ZULKA_SETTINGS still names the removed file, and a named file that is missing is an error.
    EXPECT_THROW(ConnectionSettings::load(), DatabaseError);  // named but missing
    unsetenv("ZULKA_SETTINGS");
}

}  // namespace
}  // namespace zulka::db
