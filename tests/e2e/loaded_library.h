#pragma once

#include <string>

#include "host/zulka_relatorios.h"

namespace zulka::test {

// The report library loaded the way a host loads it: dlopen, the three exports by name, and
// dlclose when the object goes.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const std::string& path = ZULKA_LIBRARY_PATH);
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    ZulkaDBSyncFn DBSync = nullptr;
    ZulkaOpenR206Fn Ex_F_RRelatorioEmbarqueRastreabilidade_v2 = nullptr;
    ZulkaLibExitFn LibExit = nullptr;

private:
    void* handle_ = nullptr;
};

}  // namespace zulka::test
