#include "services/registration.h"

#include "platform/soap/type_registry.h"
#include "services/contracts/contracts.h"

namespace zulka::services {

void registerAll()
{
    if (isRegistered())
        return;
    auto& types = soap::remotableTypeRegistry();
    contracts::registerTypes(types, contracts::defaultNamespaces().withEnvironment());
}

void unregisterAll()
{
    contracts::unregisterTypes(soap::remotableTypeRegistry());
}

bool isRegistered()
{
    return soap::remotableTypeRegistry().find(*contracts::allTypes().front()) != nullptr;
}

}  // namespace zulka::services
