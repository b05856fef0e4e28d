// Loading, unloading and loading again the module that registers the contracts: each load
// registers every contract module exactly once and the unload leaves nothing behind.
#include "services/service_modules.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstddef>
#include <string>

namespace {

// Owns one dlopen handle for the test module. The handle is null when loading fails, which
// loaded() reports.
class LoadedModule {
public:
    // RTLD_NOW resolves every symbol at load time, so a missing symbol fails here. RTLD_LOCAL
    // keeps the module's symbols out of the global namespace.
    LoadedModule() : handle_(dlopen(ZULKA_CATALOG_MODULE, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedModule()
    {
        // Closes only a handle that actually opened.
        if (handle_ != nullptr)
            dlclose(handle_);
    }
    // Copies are deleted because two copies would both dlclose the same handle.
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // dlsym returns null for an absent name, and the caller checks each result before calling it.
    template <class Function>
    Function* function(const char* name) const
    {
        return reinterpret_cast<Function*>(dlsym(handle_, name));
    }

private:
    void* handle_;
};

// With RTLD_NOLOAD, dlopen returns a handle only if the module is already mapped, and never loads
// it. That handle raises the reference count, so it is closed at once.
bool stillMapped()
{
    void* handle = dlopen(ZULKA_CATALOG_MODULE, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        dlclose(handle);
    return handle != nullptr;
}

TEST(ServicesLoad, EachLoadRegistersTheCatalogOnce)
{
    // The expected count is the sum of allTypes() over every service module this test binary
    // links.
    std::size_t declaredTypes = 0;
    for (const auto& contract : zulka::services::serviceModules())
        declaredTypes += contract.allTypes().size();
    const std::string objetos = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor";
    // The second load checks that unloading reset the registration, so loading again counts the
    // same types rather than adding to them.
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        {
            LoadedModule module;
            ASSERT_TRUE(module.loaded()) << dlerror();
            auto* registered = module.function<std::size_t()>("zulka_test_registered_types");
            auto* registerAgain = module.function<std::size_t()>("zulka_test_register_again");
            auto* typeNamed = module.function<const char*(const char*, const char*)>("zulka_test_type_named");
            ASSERT_TRUE(registered && registerAgain && typeNamed);

            EXPECT_EQ(registered(), declaredTypes);
            // Registering again returns the same count, so a repeated registration does not
            // duplicate types.
            EXPECT_EQ(registerAgain(), declaredTypes);
            // The same local name Empresa in two namespaces resolves to two different registered
            // names.
            EXPECT_STREQ(typeNamed(objetos.c_str(), "Empresa"), "Empresa4");
            EXPECT_STREQ(typeNamed((objetos + ".Embarcador.Pessoas").c_str(), "Empresa"), "Empresa3");
            EXPECT_STREQ(typeNamed("http://schemas.microsoft.com/Message", "StreamBody"), "StreamBody");
            // An unknown name yields null rather than a guess.
            EXPECT_EQ(typeNamed(objetos.c_str(), "Nothing"), nullptr);
        }
        // Checked after the inner scope closed the handle, so nothing else keeps the module
        // mapped.
        EXPECT_FALSE(stillMapped());
    }
}

}  // namespace
