#include "services/registration.h"

#include "services/service_modules.h"

namespace zulka::services {

void registerAll()
{
    if (isRegistered())
        return;
    // Each module: its interfaces first, then its types, under its namespace URIs as the
    // settings give them.
    for (const ServiceModule& module : serviceModules()) {
        const auto settings = module.defaultNamespaces().withEnvironment();
        module.registerInterfaces(soap::invokableClassRegistry(), settings);
        module.registerTypes(soap::remotableTypeRegistry(), settings);
    }
}

void unregisterAll()
{
    for (const ServiceModule& module : serviceModules()) {
        module.unregisterInterfaces(soap::invokableClassRegistry());
        module.unregisterTypes(soap::remotableTypeRegistry());
    }
}

bool isRegistered()
{
    const ServiceModule& catalog = serviceModules().front();
    return soap::remotableTypeRegistry().find(*catalog.allTypes().front()) != nullptr;
}

}  // namespace zulka::services
