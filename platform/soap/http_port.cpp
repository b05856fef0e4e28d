/*
 * Turns a call on an HTTP GET or POST port into a request and reads the XML answer back into the
 * caller's result. writeRequest looks up the interface's registration and operation, flattens each
 * argument into name/value fields through lexicalText, and encodes them as a query string or a
 * form body. readResponse parses the body into a tree and hands its root to XmlReader, along with
 * the item name and namespace registered for the result. Arguments and result are untyped pointers
 * whose storage must match each parameter's kind.
 */
#include "platform/soap/http_port.h"

#include "platform/soap/http_transport.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_tree.h"
#include "platform/soap/xml_writer.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace zulka::soap {
namespace {

const OperationInfo& operationOf(const InterfaceInfo& info, std::string_view operation)
{
    if (const auto* found = info.operation(operation))
        return *found;
    throw SoapError("interface " + std::string(info.name) + " has no operation " + std::string(operation));
}

// Arrays become one field per item with the parameter's name repeated; kinds with inner structure
// cannot be flattened and throw.
void addField(std::vector<std::pair<std::string, std::string>>& fields, const ParamInfo& param, void* storage)
{
    const std::string name(param.name);
    switch (param.kind) {
    case MemberKind::StringArray:
        for (const auto& item : *static_cast<const std::vector<std::string>*>(storage))
            fields.emplace_back(name, item);
        return;
    case MemberKind::IntArray:
        // Each item is written through a one-off Int member description pointing at it.
        for (auto& item : *static_cast<std::vector<std::int32_t>*>(storage))
            fields.emplace_back(name, lexicalText({MemberKind::Int, nullptr, &item}));
        return;
    case MemberKind::EnumArray: {
        // The enumeration's item type comes from the array's type information, so lexicalText gets
        // the type it needs for each item.
        const auto* array = static_cast<const ArrayInfo*>(param.type);
        for (auto& item : *static_cast<std::vector<std::int32_t>*>(storage))
            fields.emplace_back(name, lexicalText({MemberKind::Enumeration, array->itemType, &item}));
        return;
    }
    case MemberKind::Object:
    case MemberKind::ObjectArray:
    case MemberKind::XmlDocument:
    case MemberKind::Variant:
    case MemberKind::VariantArray:
        throw SoapError("parameter " + name + " cannot travel in a query string or a form");
    default:
        fields.emplace_back(name, lexicalText({param.kind, param.type, storage}));
    }
}

}  // namespace

HttpPortRequest HttpPortMessages::writeRequest(const InterfaceInfo& info, std::string_view operation,
                                               std::span<void* const> arguments) const
{
    const auto& registration = interfaces_.get(info);
    const auto& op = operationOf(info, operation);
    if (registration.httpMethod.empty())
        throw SoapError("interface " + std::string(info.name) + " is not an HTTP port");
    // The argument count must match exactly, and a null argument fails before any request is
    // built.
    if (arguments.size() != op.params.size())
        throw SoapError("operation " + std::string(operation) + " takes " + std::to_string(op.params.size()) +
                        " parameters");
    std::vector<std::pair<std::string, std::string>> fields;
    for (std::size_t i = 0; i < op.params.size(); ++i) {
        if (arguments[i] == nullptr)
            throw SoapError("parameter " + std::string(op.params[i].name) + " has no value");
        addField(fields, op.params[i], arguments[i]);
    }
    HttpPortRequest request;
    request.method = registration.httpMethod;
    request.path = "/" + std::string(operation);
    // GET puts the fields after "?" in the path and leaves the path bare when there are none; POST
    // sends them as the body, even when that body is empty.
    if (request.method == "GET") {
        if (!fields.empty())
            request.path += "?" + formEncoded(fields);
    } else {
        request.body = formEncoded(fields);
        request.contentType = "application/x-www-form-urlencoded";
    }
    return request;
}

void HttpPortMessages::readResponse(std::string_view body, const InterfaceInfo& info,
                                    std::string_view operation, void* result) const
{
    const auto& registration = interfaces_.get(info);
    const auto& op = operationOf(info, operation);
    // With no declared result, or no storage for it, the body is ignored without being parsed.
    if (op.result == nullptr || result == nullptr)
        return;
    const XmlTree tree(body);
    const XmlNode& root = tree.root();
    // The root element is the result itself and must be in the interface's registered namespace.
    if (root.uri != registration.ns)
        throw SoapError("the answer of " + std::string(operation) + " is in another namespace than the service's");
    // Without an extra registration for the result, empty item name and namespace are passed to
    // the reader.
    const auto* extra = registration.param(operation, op.result->name);
    bool nil = false;
    XmlReader(types_).readValue(root, {op.result->kind, op.result->type, result},
                                extra != nullptr ? std::string_view(extra->itemName) : "",
                                extra != nullptr ? std::string_view(extra->ns) : "", &nil);
}

}  // namespace zulka::soap
