#pragma once

#include "platform/soap/interface_info.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zulka::soap {

// ioDocument: document/literal wrapped SOAP; ioHttpGet / ioHttpPost: a plain HTTP port whose
// parameters travel as a query string or a form body and whose answer is the result alone.
enum class InvokeOption : std::uint8_t { ioDocument, ioHttpGet, ioHttpPost };

struct ParamRegistration {
    std::string ns;        // the namespace of the parameter's content; empty: the type's own
    std::string itemName;  // the item element name of an array parameter
    std::uint16_t flags = 0;
};

struct MethodRegistration {
    std::string externalName;
    std::string returnName;
    std::uint16_t resultFlags = 0;
    std::map<std::string, ParamRegistration, std::less<>> params;  // the result by returnName
};

struct InterfaceRegistration {
    const InterfaceInfo* info = nullptr;
    std::string ns;
    std::string encoding;
    std::string actionPattern;
    bool document = false;
    std::string httpMethod;  // "GET" or "POST" for a plain HTTP port; empty for SOAP
    std::map<std::string, MethodRegistration, std::less<>> methods;

    // The pattern with "%operationName%" replaced; empty when no action pattern was registered.
    std::string soapAction(std::string_view operation) const;
    const MethodRegistration* method(std::string_view operation) const;
    const ParamRegistration* param(std::string_view operation, std::string_view name) const;
};

// The process-wide registry of invokable interfaces, filled while the library loads.
class TInvokableClassRegistry {
public:
    void RegisterInterface(const InterfaceInfo& info, std::string_view ns,
                           std::string_view encoding);
    void RegisterDefaultSOAPAction(const InterfaceInfo& info, std::string_view pattern);
    void RegisterInvokeOptions(const InterfaceInfo& info, InvokeOption option);
    // attributes: `[ReturnName="OperationResult"]`.
    void RegisterMethodInfo(const InterfaceInfo& info, std::string_view operation,
                            std::string_view externalName, std::string_view attributes,
                            std::uint16_t resultFlags);
    // attributes: `[Namespace="uri"]`, `[ArrayItemName="Item"]` or both.
    void RegisterParamInfo(const InterfaceInfo& info, std::string_view operation,
                           std::string_view param, std::string_view externalTypeName,
                           std::string_view attributes, std::uint16_t flags);
    void UnRegisterInterface(const InterfaceInfo& info);

    const InterfaceRegistration* find(const InterfaceInfo& info) const;
    // The interface registered under that name; null when none is.
    const InterfaceRegistration* findByName(std::string_view name) const;
    // Every registered interface, by name.
    std::vector<const InterfaceRegistration*> all() const;
    // Throws SoapError when the interface was never registered.
    const InterfaceRegistration& get(const InterfaceInfo& info) const;
    std::size_t size() const noexcept { return interfaces_.size(); }

private:
    InterfaceRegistration& registration(const InterfaceInfo& info);
    MethodRegistration& method(const InterfaceInfo& info, std::string_view operation);

    std::unordered_map<const InterfaceInfo*, InterfaceRegistration> interfaces_;
};

TInvokableClassRegistry& invokableClassRegistry();

}  // namespace zulka::soap
