#pragma once

#include "platform/soap/interface_info.h"
#include "platform/soap/invokable_registry.h"
#include "platform/soap/type_registry.h"

#include <span>
#include <string>
#include <string_view>

namespace zulka::soap {

inline constexpr std::string_view soapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr std::string_view soapEncodingNamespace = "http://schemas.xmlsoap.org/soap/encoding/";

// A request as a transport would post it: the SOAP action header and the UTF-8 envelope.
struct SoapRequest {
    std::string action;
    std::string body;
};

// Builds and reads the SOAP 1.1 messages of registered interfaces: document/literal wrapped for
// interfaces registered with ioDocument, RPC/encoded otherwise.
class SoapMessages {
public:
    explicit SoapMessages(const TInvokableClassRegistry& interfaces = invokableClassRegistry(),
                          const TRemotableTypeRegistry& types = remotableTypeRegistry())
        : interfaces_(interfaces), types_(types)
    {
    }

    // arguments: the storage of each parameter, in declaration order (see MemberKind); output-only
    // parameters may be null.
    SoapRequest writeRequest(const InterfaceInfo& info, std::string_view operation,
                             std::span<void* const> arguments) const;

    // Reads the operation's result into result (the storage of the result's kind) and each in-out
    // or output parameter into its entry of outArguments, when given. A SOAP fault is thrown as a
    // SoapError carrying the fault's code and text.
    void readResponse(std::string_view body, const InterfaceInfo& info,
                      std::string_view operation, void* result,
                      std::span<void* const> outArguments = {}) const;

private:
    const TInvokableClassRegistry& interfaces_;
    const TRemotableTypeRegistry& types_;
};

}  // namespace zulka::soap
