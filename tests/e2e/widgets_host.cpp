// A host with Qt Widgets of its own, as the ERP is: its QApplication lives on main's stack, and
// it loads the library with dlopen. The second argument names the scenario:
//
//   non-modal-then-exit CONNINFO      DBSync, the report shown without waiting, LibExit, and
//                                     return from main without dlclose
//   non-modal-without-libexit CONNINFO  the same without LibExit
//   own-connect                       the report without any DBSync: the library connects by
//                                     itself from the deployment settings in the environment;
//                                     then LibExit and dlclose
//
// Every modal window the library opens is closed at once and its text printed as "modal: ...".
// The last line on stdout says the host got to the end of main.
#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <cstdlib>

#include <libpq-fe.h>

#include "tests/e2e/loaded_library.h"
#include "tests/e2e/modal_watcher.h"

namespace {

PGconn* connectTo(const char* conninfo) {
    PGconn* conn = PQconnectdb(conninfo);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "widgets_host: connect: %s", PQerrorMessage(conn));
        std::exit(2);
    }
    return conn;
}

int visibleReportWindows() {
    int shown = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
        shown += window->isVisible() && window->objectName() == "F_RRelatorioEmbarqueRastreabilidade_v2";
    return shown;
}

void printSeen(const zulka::test::ModalWatcher& watcher) {
    for (const auto& seen : watcher.seen)
        std::printf("modal: %s: %s\n", qPrintable(seen.objectName), qPrintable(seen.text));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: widgets_host LIBRARY SCENARIO [CONNINFO]\n");
        return 2;
    }
    const char* const scenario = argv[2];
    const bool withConnection = std::strncmp(scenario, "non-modal", 9) == 0;
    if (withConnection && argc < 4) return 2;

    zulka::test::ModalWatcher watcher;
    if (withConnection) {
        // Loaded for good: the host ends without unloading the library.
        auto* library = new zulka::test::LoadedLibrary(argv[1]);
        PGconn* conn = connectTo(argv[3]);
        library->DBSync(nullptr, conn, nullptr);
        library->Ex_F_RRelatorioEmbarqueRastreabilidade_v2(nullptr, false);
        QApplication::processEvents();
        if (std::strcmp(scenario, "non-modal-then-exit") == 0) library->LibExit();
        QApplication::processEvents();
        std::printf("report windows shown: %d\n", visibleReportWindows());
    } else if (std::strcmp(scenario, "own-connect") == 0) {
        zulka::test::LoadedLibrary library(argv[1]);
        library.Ex_F_RRelatorioEmbarqueRastreabilidade_v2(nullptr, false);
        QApplication::processEvents();
        std::printf("report windows shown: %d\n", visibleReportWindows());
        library.LibExit();
    } else {
        std::fprintf(stderr, "widgets_host: unknown scenario %s\n", scenario);
        return 2;
    }
    printSeen(watcher);
    std::printf("host returns from main\n");
    std::fflush(stdout);
    return 0;
}
