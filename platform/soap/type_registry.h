#pragma once

#include "platform/soap/type_info.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zulka::soap {

struct TypeRegistration {
    const TypeInfo* type = nullptr;
    std::string uri;
    std::string xmlName;
    // Item element names of a class's array members, by member index; empty where none was
    // registered.
    std::vector<std::string> itemNames;
};

// One registration as it was made: a type (member empty) or the item name of a class's array
// member.
struct RegistrationCall {
    const TypeInfo* type = nullptr;
    std::string member;
};

// The process-wide registry of remotable types: classes, arrays and enumerations with their XML
// names and namespaces. Filled while the library loads; read by the XML writer and reader.
class TRemotableTypeRegistry {
public:
    // Records the class's XML type name (externalName when given, else name) in namespace uri.
    // Registering a class again replaces what was recorded for it.
    void RegisterXSClass(const ClassInfo& info, std::string_view uri, std::string_view name,
                         std::string_view externalName = {});
    // The same for an array, enumeration or byte-array type.
    void RegisterXSInfo(const TypeInfo& info, std::string_view uri, std::string_view name,
                        std::string_view externalName = {});
    // attributes: `[ArrayItemName="Item"]` naming the item element of an array member.
    void RegisterExternalPropName(const ClassInfo& info, std::string_view member,
                                  std::string_view attributes);
    void UnRegister(const TypeInfo& info);

    const TypeRegistration* find(const TypeInfo& info) const;
    // Throws SoapError when the type was never registered.
    const TypeRegistration& get(const TypeInfo& info) const;
    // The type registered first under this namespace and XML name (a type class before the
    // element class that shares its name), or null.
    const TypeRegistration* find(std::string_view uri, std::string_view xmlName) const;
    // Every type of that namespace and XML name, in registration order.
    std::vector<const TypeRegistration*> findAll(std::string_view uri,
                                                 std::string_view xmlName) const;
    std::size_t size() const noexcept { return byType_.size(); }
    // The registrations of the types registered now, in the order they were made.
    const std::vector<RegistrationCall>& calls() const noexcept { return calls_; }

private:
    void record(const TypeInfo& info, std::string_view uri, std::string_view xmlName);

    std::unordered_map<const TypeInfo*, TypeRegistration> byType_;
    std::map<std::pair<std::string, std::string>, std::vector<const TypeInfo*>, std::less<>>
        byName_;
    std::vector<RegistrationCall> calls_;
};

TRemotableTypeRegistry& remotableTypeRegistry();

}  // namespace zulka::soap
