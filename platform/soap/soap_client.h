#pragma once

#include "platform/soap/http_transport.h"
#include "platform/soap/soap_message.h"

#include <span>
#include <string>
#include <string_view>

namespace zulka::soap {

// Calls operations of a registered interface at one endpoint: writes the request, posts it with
// its SOAP action and reads the answer (see SoapMessages); an HTTP GET or POST port is called
// with a query string or a form instead. A SOAP fault, an HTTP status other
// than success, or an answer that is not the operation's response is thrown as SoapError.
class SoapClient {
public:
    SoapClient(std::string endpoint, HttpTransport& transport,
               const TInvokableClassRegistry& interfaces = invokableClassRegistry(),
               const TRemotableTypeRegistry& types = remotableTypeRegistry())
        : endpoint_(std::move(endpoint)), transport_(transport), interfaces_(interfaces), types_(types),
          messages_(interfaces, types)
    {
    }

    void call(const InterfaceInfo& info, std::string_view operation, std::span<void* const> arguments,
              void* result, std::span<void* const> outArguments = {});

    // Posts a complete envelope as it is and returns the answer's body, for callers that build
    // or read messages themselves.
    HttpResponse post(std::string_view action, std::string_view envelope);

private:
    // Interfaces registered as HTTP GET or POST ports: no envelope (see HttpPortMessages).
    void callHttpPort(const InterfaceInfo& info, std::string_view operation, std::span<void* const> arguments,
                      void* result);

    std::string endpoint_;
    HttpTransport& transport_;
    const TInvokableClassRegistry& interfaces_;
    const TRemotableTypeRegistry& types_;
    SoapMessages messages_;
};

}  // namespace zulka::soap
