#include "services/registration.h"

#include "platform/soap/invokable_registry.h"
#include "platform/soap/type_registry.h"
#include "services/contracts/contracts.h"

namespace zulka::services {

void registerAll()
{
    if (isRegistered())
        return;
    const auto settings = contracts::defaultNamespaces().withEnvironment();
    // Each contract: its interfaces first, then its types.
    contracts::registerInterfaces(soap::invokableClassRegistry(), settings);
    contracts::registerTypes(soap::remotableTypeRegistry(), settings);
}

void unregisterAll()
{
    contracts::unregisterInterfaces(soap::invokableClassRegistry());
    contracts::unregisterTypes(soap::remotableTypeRegistry());
}

bool isRegistered()
{
    return soap::remotableTypeRegistry().find(*contracts::allTypes().front()) != nullptr;
}

}  // namespace zulka::services
