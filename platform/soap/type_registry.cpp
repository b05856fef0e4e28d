/*
 * Keeps three views of the type registry in step. byType_ maps each TypeInfo to its XML name and
 * namespace, byName_ maps a namespace and XML name to the types registered under them in order,
 * and calls_ lists registrations in the order they were made. Every registration goes through
 * record, which first unregisters the type, so registering a type again moves it to the end of
 * both byName_ and calls_. UnRegister removes a type from all three views.
 */
#include "platform/soap/type_registry.h"

#include "platform/soap/attribute_list.h"
#include "platform/soap/soap_error.h"

#include <algorithm>

namespace zulka::soap {

void TRemotableTypeRegistry::RegisterXSClass(const ClassInfo& info, std::string_view uri,
                                             std::string_view name,
                                             std::string_view externalName)
{
    record(info, uri, externalName.empty() ? name : externalName);
    // record has just cleared any earlier entry, so item names start empty, one per member. They
    // must be registered again after a class is registered again.
    byType_[&info].itemNames.resize(info.members.size());
}

void TRemotableTypeRegistry::RegisterXSInfo(const TypeInfo& info, std::string_view uri,
                                            std::string_view name,
                                            std::string_view externalName)
{
    record(info, uri, externalName.empty() ? name : externalName);
}

void TRemotableTypeRegistry::RegisterExternalPropName(const ClassInfo& info,
                                                      std::string_view member,
                                                      std::string_view attributes)
{
    auto found = byType_.find(&info);
    // The class must already be registered, because item names are kept in its registration by
    // member index.
    if (found == byType_.end())
        throw SoapError("class " + std::string(info.name) + " is not registered");
    const auto& members = info.members;
    const auto position = std::find_if(members.begin(), members.end(),
                                       [&](const MemberInfo& m) { return m.name == member; });
    if (position == members.end())
        throw SoapError("class " + std::string(info.name) + " has no member " +
                        std::string(member));
    // Without an ArrayItemName attribute the member's item name stays as it was, but the call is
    // still recorded.
    if (auto item = AttributeList::parse(attributes).value("ArrayItemName"))
        found->second.itemNames[static_cast<std::size_t>(position - members.begin())] = *item;
    calls_.push_back({&info, std::string(member)});
}

void TRemotableTypeRegistry::UnRegister(const TypeInfo& info)
{
    const auto found = byType_.find(&info);
    if (found == byType_.end())
        return;
    const auto key = std::make_pair(found->second.uri, found->second.xmlName);
    if (auto named = byName_.find(key); named != byName_.end()) {
        std::erase(named->second, &info);
        // The name entry is dropped once no type shares it, so a lookup by that name then returns
        // null.
        if (named->second.empty())
            byName_.erase(named);
    }
    byType_.erase(found);
    // Drops the type's own call together with every item-name call made for it.
    std::erase_if(calls_, [&](const RegistrationCall& call) { return call.type == &info; });
}

const TypeRegistration* TRemotableTypeRegistry::find(const TypeInfo& info) const
{
    const auto found = byType_.find(&info);
    return found == byType_.end() ? nullptr : &found->second;
}

const TypeRegistration& TRemotableTypeRegistry::get(const TypeInfo& info) const
{
    if (const auto* registration = find(info))
        return *registration;
    throw SoapError("type " + std::string(info.name) + " is not registered");
}

const TypeRegistration* TRemotableTypeRegistry::find(std::string_view uri,
                                                     std::string_view xmlName) const
{
    const auto found = byName_.find(std::make_pair(std::string(uri), std::string(xmlName)));
    // front() is the earliest registration still present. Example: A and then B are registered
    // under one name, and then A again; A moves behind B, so this returns B.
    return found == byName_.end() ? nullptr : find(*found->second.front());
}

std::vector<const TypeRegistration*> TRemotableTypeRegistry::findAll(std::string_view uri,
                                                                     std::string_view xmlName) const
{
    std::vector<const TypeRegistration*> all;
    const auto found = byName_.find(std::make_pair(std::string(uri), std::string(xmlName)));
    if (found != byName_.end()) {
        // These pointers refer into byType_ entries and stay valid until that type is unregistered
        // or registered again.
        for (const TypeInfo* type : found->second)
            all.push_back(find(*type));
    }
    return all;
}

void TRemotableTypeRegistry::record(const TypeInfo& info, std::string_view uri,
                                    std::string_view xmlName)
{
    UnRegister(info);
    auto& registration = byType_[&info];
    registration.type = &info;
    registration.uri = uri;
    registration.xmlName = xmlName;
    byName_[std::make_pair(std::string(uri), std::string(xmlName))].push_back(&info);
    calls_.push_back({&info, {}});
}

TRemotableTypeRegistry& remotableTypeRegistry()
{
    // Constructed on the first call, so registrations made while other static objects initialise
    // find it ready.
    static TRemotableTypeRegistry registry;
    return registry;
}

}  // namespace zulka::soap
