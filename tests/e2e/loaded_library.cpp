/*
 * Opens the report library with dlopen, looks up its three exports by name, and throws
 * std::runtime_error if either step fails; the destructor closes the handle.
 */
#include "tests/e2e/loaded_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace zulka::test {
namespace {

template <class Fn>
Fn resolve(void* handle, const char* name) {
    auto fn = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!fn) throw std::runtime_error(std::string("the library does not export ") + name);
    return fn;
}

}  // namespace

// RTLD_NOW resolves every symbol at load, so a missing dependency fails here instead of at a later
// call.
LoadedLibrary::LoadedLibrary(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) throw std::runtime_error(std::string("dlopen failed: ") + dlerror());
    DBSync = resolve<ZulkaDBSyncFn>(handle_, ZULKA_EXPORT_DBSYNC);
    Ex_F_RRelatorioEmbarqueRastreabilidade_v2 = resolve<ZulkaOpenR206Fn>(handle_, ZULKA_EXPORT_R206);
    LibExit = resolve<ZulkaLibExitFn>(handle_, ZULKA_EXPORT_LIBEXIT);
}

LoadedLibrary::~LoadedLibrary() {
    dlclose(handle_);
}

}  // namespace zulka::test
