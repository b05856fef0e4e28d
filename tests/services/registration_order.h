#pragma once

#include "platform/soap/type_registry.h"

#include <algorithm>
#include <span>
#include <string>

namespace zulka::test {

// Checks the order in which a module's types were registered: each class is followed at once by
// the item names of its array members, and an element class by nothing of another type between
// it and its type class (the class of the same XML name registered before it) with that class's
// item names. Empty when the order holds; else the first place where it does not. `itemNames`
// counts the item names registered for the module's types.
inline std::string registrationOrderFault(const soap::TRemotableTypeRegistry& registry,
                                          std::span<const soap::TypeInfo* const> moduleTypes, std::size_t& itemNames)
{
    const auto own = [&](const soap::TypeInfo* type) {
        return std::find(moduleTypes.begin(), moduleTypes.end(), type) != moduleTypes.end();
    };
    itemNames = 0;
    const soap::TypeInfo* last = nullptr;
    for (const auto& call : registry.calls()) {
        if (!own(call.type))
            continue;
        const std::string name(call.type->name);
        if (!call.member.empty()) {
            ++itemNames;
            if (call.type != last)
                return "the item name of " + name + "." + call.member + " is not right after " + name;
            continue;
        }
        if (call.type->category == soap::TypeCategory::Class) {
            const auto& registration = registry.get(*call.type);
            const auto named = registry.findAll(registration.uri, registration.xmlName);
            if (named.front()->type != call.type && own(named.front()->type) && named.front()->type != last)
                return "element class " + name + " is not right after its type class " +
                       std::string(named.front()->type->name) + " and its item names";
        }
        last = call.type;
    }
    return {};
}

}  // namespace zulka::test
