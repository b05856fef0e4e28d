// A loadable module that registers the contracts the way the report library does: from its load
// and unload code, through the services' explicit entry points. The load test opens and closes it
// in one process.
#include "platform/soap/type_registry.h"
#include "services/registration.h"

#include <cstddef>
#include <string>

namespace {

__attribute__((constructor)) void registerOnLoad()
{
    zulka::services::registerAll();
}

__attribute__((destructor)) void unregisterOnUnload()
{
    zulka::services::unregisterAll();
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) std::size_t zulka_test_registered_types()
{
    return zulka::soap::remotableTypeRegistry().size();
}

__attribute__((visibility("default"))) std::size_t zulka_test_register_again()
{
    zulka::services::registerAll();
    return zulka::soap::remotableTypeRegistry().size();
}

// The C++ name of the type registered first under that namespace and XML name, or null.
__attribute__((visibility("default"))) const char* zulka_test_type_named(const char* uri, const char* xmlName)
{
    const auto* registration = zulka::soap::remotableTypeRegistry().find(uri, xmlName);
    return registration == nullptr ? nullptr : registration->type->name.data();
}
}
