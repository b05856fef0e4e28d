// The library as the ERP drives it: loaded into this process, handed our own session, asked
// for the report, exited. Everything observed from the host's side.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/modal_watcher.h"

using namespace zulka::test;

namespace {

const char* const kReportWindow = "F_RRelatorioEmbarqueRastreabilidade_v2";
const char* const kClockWarning = "Data/hora do servidor é muito diferente do computador local.";

class HostSession : public testing::Test {
protected:
    static void SetUpTestSuite() {
        database = std::make_unique<HostDatabase>();
        library = std::make_unique<LoadedLibrary>();
    }
    static void TearDownTestSuite() {
        library.reset();
        database.reset();
    }
    void SetUp() override {
        host = std::make_unique<PgConnection>(database->connect());
        shiftWorkstationClock(0);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == kReportWindow) w->hide();
    }

    // Opens the report modally; returns what the library showed.
    std::vector<ModalWatcher::Seen> openModal() {
        ModalWatcher watcher;
        library->Ex_F_RRelatorioEmbarqueRastreabilidade_v2(nullptr, true);
        return watcher.seen;
    }

    PGconn* hostConnection() { return host->get(); }

    static std::unique_ptr<HostDatabase> database;
    static std::unique_ptr<LoadedLibrary> library;
    std::unique_ptr<PgConnection> host;
};
std::unique_ptr<HostDatabase> HostSession::database;
std::unique_ptr<LoadedLibrary> HostSession::library;

}  // namespace

TEST_F(HostSession, SessionRowsAreConsumedOnceAndSelectTheLanguage) {
    writeSessionRow(hostConnection(), "*BDE*LANGUAGE", "2", 1);
    writeSessionRow(hostConnection(), "*BDE*DEFAULT COMPANY", "1", 2);
    library->DBSync(nullptr, hostConnection(), nullptr);
    EXPECT_EQ(queryValue(hostConnection(), "SELECT count(*) FROM zulka.zulka_session WHERE name LIKE '*BDE*%'"), "0");

    // The clock warning is a standard box: its caption speaks the session's language.
    shiftServerClock(hostConnection(), 6);
    auto seen = openModal();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Advertencia");
    EXPECT_EQ(seen[0].text, kClockWarning);

    // Handed over again, the session has no rows left: back to language 1.
    library->DBSync(nullptr, hostConnection(), nullptr);
    seen = openModal();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Warning");
}

TEST_F(HostSession, NonNumericLanguageFallsBackToTheFirstSilently) {
    writeSessionRow(hostConnection(), "*BDE*LANGUAGE", "três", 1);
    library->DBSync(nullptr, hostConnection(), nullptr);
    shiftServerClock(hostConnection(), -6);
    const auto seen = openModal();
    ASSERT_EQ(seen.size(), 1u);  // the clock warning only: the bad value itself is not reported
    EXPECT_EQ(seen[0].title, "Warning");
}

// The server's clock is moved through the database; the extra second through this process's
// time zone. Exactly three hours apart passes; one second more is refused, both ways round.
TEST_F(HostSession, ClockCheckAcceptsExactlyThreeHoursEitherWay) {
    library->DBSync(nullptr, hostConnection(), nullptr);
    struct Case {
        int serverHours;
        int workstationSecondsBehindUtc;
        bool opens;
    };
    const Case cases[] = {
        {+3, 0, true},   // server 3 h ahead
        {+3, +1, false}, // server 3 h 1 s ahead
        {-3, 0, true},   // server 3 h behind
        {-3, -1, false}, // server 3 h 1 s behind
        {0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "server " << c.serverHours << " h, workstation "
                                        << c.workstationSecondsBehindUtc << " s behind UTC");
        shiftServerClock(hostConnection(), c.serverHours);
        shiftWorkstationClock(c.workstationSecondsBehindUtc);
        // Both clocks must be read within one second; on a starved machine a call can take
        // longer, and only then is the case tried again.
        std::vector<ModalWatcher::Seen> seen;
        for (int attempt = 0; attempt < 3; ++attempt) {
            waitForEarlyInASecond();
            QElapsedTimer timer;
            timer.start();
            seen = openModal();
            const bool expected = seen.size() == 1 && (seen[0].objectName == kReportWindow) == c.opens;
            if (expected || timer.elapsed() < 700) break;
        }
        ASSERT_EQ(seen.size(), 1u);
        if (c.opens) {
            EXPECT_EQ(seen[0].objectName, kReportWindow);
        } else {
            EXPECT_EQ(seen[0].text, kClockWarning);
        }
        // Modal or refused, the window is freed before the call returns.
        EXPECT_EQ(visibleWindows(kReportWindow), 0);
    }
}

TEST_F(HostSession, NonModalCallsLeaveTheirWindowsWhateverTheClocks) {
    library->DBSync(nullptr, hostConnection(), nullptr);
    shiftServerClock(hostConnection(), 6);
    library->Ex_F_RRelatorioEmbarqueRastreabilidade_v2(nullptr, false);
    library->Ex_F_RRelatorioEmbarqueRastreabilidade_v2(nullptr, false);
    EXPECT_EQ(visibleWindows(kReportWindow), 2);
}

TEST_F(HostSession, LostServerWhileReadingItsClockIsReportedAndTheHostGoesOn) {
    library->DBSync(nullptr, hostConnection(), nullptr);
    const auto admin = database->connect();
    execute(admin.get(), "SELECT pg_terminate_backend(" + std::to_string(PQbackendPID(hostConnection())) + ")");
    const auto seen = openModal();
    ASSERT_EQ(seen.size(), 1u);
    // The message window, with the raw text: the server cannot translate it either.
    EXPECT_EQ(seen[0].objectName, "F_Erro");
    EXPECT_TRUE(seen[0].text.contains("terminating connection")) << seen[0].text.toStdString();
    EXPECT_EQ(visibleWindows(kReportWindow), 0);
}

TEST_F(HostSession, NullHandleIsReportedAndTheHostGoesOn) {
    ModalWatcher watcher;
    library->DBSync(nullptr, nullptr, nullptr);
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_FALSE(watcher.seen[0].text.isEmpty());
}

// Runs last in this binary (gtest keeps file order): after LibExit only unloading is allowed.
TEST_F(HostSession, ZLibExitFreesTheSharedInstancesAndLeavesTheConnectionOpen) {
    library->DBSync(nullptr, hostConnection(), nullptr);
    const char* const shared[] = {"F_Erro", "DataModule_Library"};
    for (const char* name : shared) {
        bool found = false;
        for (QWidget* w : QApplication::topLevelWidgets()) found = found || w->findChild<QObject*>(name);
        EXPECT_TRUE(found) << name;
    }
    library->LibExit();
    library->LibExit();  // a second call finds nothing left to free
    for (const char* name : shared)
        for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(w->findChild<QObject*>(name), nullptr) << name;
    EXPECT_EQ(PQstatus(hostConnection()), CONNECTION_OK);
    EXPECT_EQ(queryValue(hostConnection(), "SELECT 41 + 1"), "42");
}
