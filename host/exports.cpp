// The three functions the host calls, and what runs when the host loads and unloads us.
#include <libpq-fe.h>

#include "host/export_guard.h"
#include "host/library_lifecycle.h"
#include "host/zulka_relatorios.h"
#include "services/registration.h"

#define ZULKA_EXPORTED extern "C" __attribute__((visibility("default")))

ZULKA_EXPORTED void ZULKA_CALL DBSync(void* /*unused1*/, void* connection, void* /*unused3*/) {
    runExport("DBSync", [&] { synchroniseSession(static_cast<PGconn*>(connection)); });
}

ZULKA_EXPORTED void ZULKA_CALL Ex_F_RRelatorioEmbarqueRastreabilidade_v2(void* /*unused*/, bool modal) {
    runExport("Ex_F_RRelatorioEmbarqueRastreabilidade_v2", [&] { openReportR206(modal); });
}

ZULKA_EXPORTED void ZULKA_CALL LibExit() {
    runExport("LibExit", [] { exitLibrary(); });
}

namespace {

// The library's static objects go after the destructor below when the host unloads the library
// (dlclose), but before it when the process exits with the library still loaded. A static of its
// own tells the two apart: when it is gone, so is what unloading would free, and the process is
// ending anyway.
bool staticsAlive = false;
struct StaticsWatch {
    StaticsWatch() { staticsAlive = true; }
    ~StaticsWatch() { staticsAlive = false; }
};

// The web-service contracts register with the SOAP runtime first, then the start-up runs.
__attribute__((constructor)) void libraryLoaded() {
    static StaticsWatch watch;
    runExport("contract registration", [] { zulka::services::registerAll(); });
    runExport("start-up", [] { startUp(); });
}

__attribute__((destructor)) void libraryUnloaded() {
    if (!staticsAlive) return;
    runExport("unload", [] { unload(); });
    runExport("contract registration", [] { zulka::services::unregisterAll(); });
}

}  // namespace
