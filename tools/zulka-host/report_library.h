#pragma once

#include <QLibrary>
#include <QString>

#include "host/zulka_relatorios.h"

// The report library as a host sees it: loaded at run time, its three exports resolved by name.
class ReportLibrary {
public:
    // Loads the library; throws std::runtime_error naming the file or the missing export.
    explicit ReportLibrary(const QString& path);
    ~ReportLibrary();
    ReportLibrary(const ReportLibrary&) = delete;
    ReportLibrary& operator=(const ReportLibrary&) = delete;

    void dbSync(void* connection);
    void openR206(bool modal);
    // Calls LibExit once; further calls do nothing, as a host must not call it twice.
    void libExit();

private:
    QLibrary library_;
    ZulkaDBSyncFn dbSync_ = nullptr;
    ZulkaOpenR206Fn openR206_ = nullptr;
    ZulkaLibExitFn libExit_ = nullptr;
    bool exited_ = false;
};
