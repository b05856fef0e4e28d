// What the library promises any host that loads it, each checked from a separate host process of
// its own kind: a plain C program, a Qt Widgets program and a Qt program without widgets.
#include <gtest/gtest.h>

#include <locale.h>

#include <memory>

#include "tests/e2e/e2e_fixture.h"
#include "tests/e2e/host_process.h"

using namespace zulka::test;

namespace {

const QString kLibrary = QStringLiteral(ZULKA_LIBRARY_PATH);

// No display of any kind, unless a case sets one.
const std::map<QString, QString> kNoDisplay = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};

std::map<QString, QString> noDisplayAnd(std::map<QString, QString> extra) {
    extra.insert(kNoDisplay.begin(), kNoDisplay.end());  // keeps the entries of `extra`
    return extra;
}

class HostContract : public testing::Test {
protected:
    static void SetUpTestSuite() { database = std::make_unique<HostDatabase>(); }
    static void TearDownTestSuite() { database.reset(); }
    static QString conninfo() { return QString::fromStdString(database->conninfo()); }

    static inline std::unique_ptr<HostDatabase> database;
};

void expectCleanEnd(const HostRun& run, const QString& lastWords) {
    ASSERT_TRUE(run.finished) << "the host hung\n" << run.transcript();
    EXPECT_FALSE(run.crashed) << run.transcript();
    EXPECT_EQ(run.exitCode, 0) << run.transcript();
    EXPECT_TRUE(run.out.contains(lastWords)) << run.transcript();
}

}  // namespace

TEST_F(HostContract, ExportsExactlyTheThreeFunctions) {
    const HostRun nm = runHost("nm", {"-D", "--defined-only", kLibrary});
    ASSERT_EQ(nm.exitCode, 0) << nm.transcript();
    QStringList names;
    for (const QString& line : nm.out.split('\n', Qt::SkipEmptyParts)) names << line.split(' ').last();
    names.sort();
    EXPECT_EQ(names.join(' ').toStdString(), "DBSync Ex_F_RRelatorioEmbarqueRastreabilidade_v2 LibExit");
}

// A C host in a Brazilian environment (decimal comma): loading and unloading the library leaves
// its C locale, and so printf and strtod, exactly as the host had them.
TEST_F(HostContract, TheHostsLocaleStaysTheHosts) {
    const locale_t brazilian = newlocale(LC_ALL_MASK, "pt_BR.UTF-8", nullptr);
    ASSERT_NE(brazilian, nullptr) << "the locale pt_BR.UTF-8 is missing; scripts/setup generates it";
    freelocale(brazilian);
    const std::map<QString, QString> brazil = noDisplayAnd({{"LANG", "pt_BR.UTF-8"}, {"LC_ALL", "pt_BR.UTF-8"}});

    struct Case {
        QStringList extra;
        QString before;  // what the host itself chose
    } cases[] = {
        {{}, "before: locale C, printf 1.5, 2 * strtod 3"},
        {{"own"}, "before: locale LC_CTYPE=pt_BR.UTF-8;LC_NUMERIC=C;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.toStdString());
        const HostRun run = runHost(ZULKA_C_HOST, QStringList{"locale", kLibrary} + c.extra, brazil);
        expectCleanEnd(run, "unloaded: ");
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3) << run.transcript();
        EXPECT_TRUE(lines[0].startsWith(c.before)) << run.transcript();
        EXPECT_TRUE(lines[0].endsWith("printf 1.5, 2 * strtod 3")) << run.transcript();
        const QString state = lines[0].section(':', 1);
        EXPECT_EQ(lines[1].toStdString(), ("loaded:" + state).toStdString());
        EXPECT_EQ(lines[2].toStdString(), ("unloaded:" + state).toStdString());
    }
}

// A display that is named but cannot be opened: loading falls back to no display, and a report
// window is refused with an error that says why.
TEST_F(HostContract, AnUnreachableDisplayNeitherAbortsTheHostNorShowsAWindow) {
    const std::map<QString, QString> displays[] = {
        {{"DISPLAY", ":99"}},
        {{"QT_QPA_PLATFORM", "zulka-no-such-platform"}},
        {{"WAYLAND_DISPLAY", "zulka-dead-wayland"}, {"XDG_RUNTIME_DIR", "/tmp"}},
    };
    for (const auto& display : displays) {
        const QString named = display.begin()->first + "=" + display.begin()->second;
        SCOPED_TRACE(named.toStdString());
        const HostRun run = runHost(ZULKA_CONSOLE_HOST, {kLibrary}, noDisplayAnd(display));
        expectCleanEnd(run, "host still running");
        EXPECT_TRUE(run.err.contains("the report window cannot be shown: the display could not be opened (" + named +
                                     ")"))
            << run.transcript();
    }
}

// A host that runs Qt without widgets: DBSync works, the report is refused on stderr, the host
// goes on.
TEST_F(HostContract, AQtHostWithoutWidgetsIsRefusedTheWindowCleanly) {
    for (const char* kind : {"core", "gui"}) {
        SCOPED_TRACE(kind);
        const HostRun run = runHost(ZULKA_QT_CORE_HOST, {kind, kLibrary, conninfo()});
        expectCleanEnd(run, "host still running");
        EXPECT_EQ(run.err.count("the report window cannot be shown: the host runs a Qt application without widgets"), 2)
            << run.transcript();
        EXPECT_FALSE(run.err.contains("DBSync")) << run.transcript();
    }
}

// The host frees its connection and hands over a new one, installs its own notice processor,
// and closes the connection before LibExit: the library touches neither freed connection (under
// AddressSanitizer a touch aborts the host) and leaves the host's processor in place.
TEST_F(HostContract, AReconnectingHostKeepsItsConnectionsToItself) {
    const HostRun run = runHost(ZULKA_C_HOST, {"reconnect", kLibrary, conninfo()}, kNoDisplay);
    expectCleanEnd(run, "host still running");
    EXPECT_TRUE(run.out.contains("host notice processor kept, 1 notice")) << run.transcript();
    EXPECT_FALSE(run.err.contains("libzulka_relatorios:")) << run.transcript();
}

// Returning from main without dlclose, with or without LibExit, after a report window was shown
// without waiting: the process ends cleanly. What it did not free is left to the end of the
// process by design, so a leak checker has nothing to say about it.
TEST_F(HostContract, TheHostExitsCleanlyWithoutUnloadingTheLibrary) {
    struct Case {
        const char* program;
        QString scenario;
        QString shown;
    } cases[] = {
        {ZULKA_WIDGETS_HOST, "non-modal-then-exit", "report windows shown: 1"},
        {ZULKA_WIDGETS_HOST, "non-modal-without-libexit", "report windows shown: 1"},
        {ZULKA_C_HOST, "exit", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario.toStdString());
        const bool cHost = QString(c.program) == ZULKA_C_HOST;
        const QStringList arguments =
            cHost ? QStringList{c.scenario, kLibrary, conninfo()} : QStringList{kLibrary, c.scenario, conninfo()};
        std::map<QString, QString> environment = cHost ? kNoDisplay : std::map<QString, QString>{};
        environment["ASAN_OPTIONS"] = qEnvironmentVariable("ASAN_OPTIONS") + ":detect_leaks=0";
        const HostRun run = runHost(c.program, arguments, environment);
        expectCleanEnd(run, "host returns from main");
        EXPECT_TRUE(run.out.contains(c.shown)) << run.transcript();
        EXPECT_FALSE(run.err.contains("libzulka_relatorios:")) << run.transcript();
    }
}
