#pragma once

#include "platform/soap/interface_info.h"
#include "platform/soap/invokable_registry.h"
#include "platform/soap/type_registry.h"

#include <span>
#include <string>
#include <string_view>

namespace zulka::soap {

// A call of a plain HTTP port: GET with the parameters in the query string, or POST with them
// as a form body, at the endpoint followed by "/" and the operation's name.
struct HttpPortRequest {
    std::string method;       // "GET" or "POST"
    std::string path;         // "/<operation>", with "?<query>" for GET
    std::string body;         // the form body for POST
    std::string contentType;  // of the body
};

// Builds the requests and reads the answers of interfaces registered as HTTP GET or POST ports.
// Parameters are scalars, dateTimes, decimals or arrays of strings, numbers or enumerations
// (one name=value pair per item); the answer is a document whose root element, in the
// interface's namespace, is the result.
class HttpPortMessages {
public:
    explicit HttpPortMessages(const TInvokableClassRegistry& interfaces = invokableClassRegistry(),
                              const TRemotableTypeRegistry& types = remotableTypeRegistry())
        : interfaces_(interfaces), types_(types)
    {
    }

    HttpPortRequest writeRequest(const InterfaceInfo& info, std::string_view operation,
                                 std::span<void* const> arguments) const;
    void readResponse(std::string_view body, const InterfaceInfo& info, std::string_view operation,
                      void* result) const;

private:
    const TInvokableClassRegistry& interfaces_;
    const TRemotableTypeRegistry& types_;
};

}  // namespace zulka::soap
