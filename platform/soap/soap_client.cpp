/*
 * Carries out the calls of SoapClient. call chooses a path from the interface's registration: an
 * HTTP GET or POST port goes through callHttpPort, and any other interface gets a SOAP envelope
 * that SoapMessages builds and reads and that post sends. Both paths use the endpoint and
 * transport given at construction, and an HTTP status outside success becomes a SoapError.
 */
#include "platform/soap/soap_client.h"

#include "platform/soap/http_port.h"
#include "platform/soap/soap_error.h"

namespace zulka::soap {

HttpResponse SoapClient::post(std::string_view action, std::string_view envelope)
{
    // SOAP 1.1 quotes the action; an empty pair of quotes says the body tells the intent.
    return transport_.post(endpoint_, "text/xml; charset=utf-8", envelope,
                           {"SOAPAction: \"" + std::string(action) + "\""});
}

void SoapClient::call(const InterfaceInfo& info, std::string_view operation,
                      std::span<void* const> arguments, void* result, std::span<void* const> outArguments)
{
    // An interface registered with an HTTP method skips the envelope entirely. outArguments are
    // not passed on this path, so output parameters keep whatever they held before.
    if (!interfaces_.get(info).httpMethod.empty()) {
        callHttpPort(info, operation, arguments, result);
        return;
    }
    const SoapRequest request = messages_.writeRequest(info, operation, arguments);
    const HttpResponse response = post(request.action, request.body);
    const bool success = response.status >= 200 && response.status < 300;
    // A fault travels with status 500 and an envelope; read it to report the fault itself.
    const bool fault = response.status == 500 && !response.body.empty();
    // Example: status 404 throws here. Status 500 with a body goes on, so the fault it carries can
    // be reported. Status 204 passes this check, but its empty body throws below.
    if (!success && !fault)
        throw SoapError("the endpoint answered with HTTP status " + std::to_string(response.status));
    if (response.body.empty())
        throw SoapError("the endpoint's answer to " + std::string(operation) + " is empty");
    messages_.readResponse(response.body, info, operation, result, outArguments);
    // readResponse throws when it finds a Fault element, so reaching this line with status 500
    // means the body was read as an ordinary response.
    if (fault)
        throw SoapError("the endpoint answered with HTTP status 500 and no fault");
}

}  // namespace zulka::soap

namespace zulka::soap {

void SoapClient::callHttpPort(const InterfaceInfo& info, std::string_view operation,
                              std::span<void* const> arguments, void* result)
{
    const HttpPortMessages port(interfaces_, types_);
    const HttpPortRequest request = port.writeRequest(info, operation, arguments);
    // The port's path is appended to the endpoint as it is, with no separator added between them.
    const std::string url = endpoint_ + request.path;
    // Any method other than GET is sent as a POST, using the port's content type and body.
    const HttpResponse response = request.method == "GET" ? transport_.get(url)
                                                          : transport_.post(url, request.contentType, request.body);
    if (response.status < 200 || response.status >= 300)
        throw SoapError("the endpoint answered with HTTP status " + std::to_string(response.status));
    port.readResponse(response.body, info, operation, result);
}

}  // namespace zulka::soap
