/*
 * Loads the report library with QLibrary and resolves its three exports by the names from
 * zulka_relatorios.h. A load failure or any missing export throws from the constructor, so a
 * constructed object holds all three pointers. Destruction calls LibExit, at most once, and then
 * unloads the library.
 */
#include "tools/zulka-host/report_library.h"

#include <stdexcept>

namespace {

template <typename Fn>
Fn resolve(QLibrary& library, const char* name) {
    // QLibrary::resolve returns null for a missing symbol, which becomes the exception naming the
    // file and the export.
    auto* symbol = reinterpret_cast<Fn>(library.resolve(name));
    if (!symbol)
        throw std::runtime_error("the library " + library.fileName().toStdString() +
                                 " does not export " + name);
    return symbol;
}

}  // namespace

ReportLibrary::ReportLibrary(const QString& path) : library_(path) {
    if (!library_.load())
        throw std::runtime_error("cannot load the report library: " + library_.errorString().toStdString());
    dbSync_ = resolve<ZulkaDBSyncFn>(library_, ZULKA_EXPORT_DBSYNC);
    openR206_ = resolve<ZulkaOpenR206Fn>(library_, ZULKA_EXPORT_R206);
    libExit_ = resolve<ZulkaLibExitFn>(library_, ZULKA_EXPORT_LIBEXIT);
}

ReportLibrary::~ReportLibrary() {
    libExit();
    library_.unload();
}

void ReportLibrary::dbSync(void* connection) {
    // The first and third arguments are always passed as null; only the connection is passed on.
    dbSync_(nullptr, connection, nullptr);
}

void ReportLibrary::openR206(bool modal) {
    openR206_(nullptr, modal);
}

void ReportLibrary::libExit() {
    if (exited_) return;
    // The flag is set before the call, so even a LibExit that throws is not called again.
    exited_ = true;
    libExit_();
}
