#pragma once

#include <span>

#include "platform/soap/invokable_registry.h"
#include "platform/soap/namespace_settings.h"
#include "platform/soap/type_registry.h"

namespace zulka::services {

// The entry points of one generated contract module.
struct ServiceModule {
    const char* name;
    std::span<const soap::TypeInfo* const> (*allTypes)();
    soap::NamespaceSettings (*defaultNamespaces)();
    void (*registerTypes)(soap::TRemotableTypeRegistry&, const soap::NamespaceSettings&);
    void (*unregisterTypes)(soap::TRemotableTypeRegistry&);
    void (*registerInterfaces)(soap::TInvokableClassRegistry&, const soap::NamespaceSettings&);
    void (*unregisterInterfaces)(soap::TInvokableClassRegistry&);
};

// Every contract module the library carries, the shared catalog first, in registration order.
std::span<const ServiceModule> serviceModules();

}  // namespace zulka::services
