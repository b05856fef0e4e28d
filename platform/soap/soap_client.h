#pragma once

#include "platform/soap/http_transport.h"
#include "platform/soap/soap_message.h"

#include <span>
#include <string>
#include <string_view>

namespace zulka::soap {

// Calls operations of a registered interface at one endpoint: writes the request, posts it with
// its SOAP action and reads the answer (see SoapMessages). A SOAP fault, an HTTP status other
// than success, or an answer that is not the operation's response is thrown as SoapError.
class SoapClient {
public:
    SoapClient(std::string endpoint, HttpTransport& transport, SoapMessages messages = SoapMessages())
        : endpoint_(std::move(endpoint)), transport_(transport), messages_(messages)
    {
    }

    void call(const InterfaceInfo& info, std::string_view operation, std::span<void* const> arguments,
              void* result, std::span<void* const> outArguments = {});

    // Posts a complete envelope as it is and returns the answer's body, for callers that build
    // or read messages themselves.
    HttpResponse post(std::string_view action, std::string_view envelope);

private:
    std::string endpoint_;
    HttpTransport& transport_;
    SoapMessages messages_;
};

}  // namespace zulka::soap
