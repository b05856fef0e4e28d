#include "platform/soap/soap_message.h"

#include "platform/soap/soap_error.h"
#include "platform/soap/xml_builder.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"

namespace zulka::soap {
namespace {

const OperationInfo& operationOf(const InterfaceInfo& info, std::string_view operation)
{
    if (const auto* found = info.operation(operation))
        return *found;
    throw SoapError("interface " + std::string(info.name) + " has no operation " +
                    std::string(operation));
}

XmlElement firstChildElement(const XmlElement& parent, NamespaceScope& scope)
{
    for (auto child = parent.node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            scope = {parent.scope, child};
            return {child, &scope, parent.depth + 1};
        }
    }
    return {{}, nullptr, 0};
}

}  // namespace

SoapRequest SoapMessages::writeRequest(const InterfaceInfo& info, std::string_view operation,
                                       std::span<void* const> arguments) const
{
    const auto& registration = interfaces_.get(info);
    const auto& op = operationOf(info, operation);
    if (arguments.size() != op.params.size())
        throw SoapError("operation " + std::string(operation) + " takes " +
                        std::to_string(op.params.size()) + " parameters");
    SoapRequest request;
    request.action = registration.soapAction(operation);
    std::string& body = request.body;
    body = R"(<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap=")";
    body += soapEnvelopeNamespace;
    body += R"(" xmlns:xsi=")";
    body += xsiNamespace;
    body += R"(" xmlns:xsd=")";
    body += xsdNamespace;
    body += R"("><soap:Body>)";

    const bool document = registration.document;
    const XmlWriter writer(types_, document ? MemberForm::Qualified : MemberForm::Unqualified);
    std::vector<std::string_view> uris;
    for (std::size_t i = 0; i < op.params.size(); ++i) {
        const auto* extra = registration.param(operation, op.params[i].name);
        if (op.params[i].direction != ParamDirection::Out && arguments[i] != nullptr)
            writer.collectNamespaces({op.params[i].kind, op.params[i].type, arguments[i]},
                                     extra != nullptr ? std::string_view(extra->ns) : "", uris);
    }
    XmlBuilder out(body);
    out.open(registration.ns, operation, uris);
    if (!document) {
        out.attribute("soap:encodingStyle", soapEncodingNamespace);
    }
    for (std::size_t i = 0; i < op.params.size(); ++i) {
        const ParamInfo& param = op.params[i];
        if (param.direction == ParamDirection::Out)
            continue;
        if (arguments[i] == nullptr)
            throw SoapError("parameter " + std::string(param.name) + " has no value");
        const auto* extra = registration.param(operation, param.name);
        const std::uint16_t flags = extra != nullptr ? extra->flags : 0;
        const std::string_view itemName = extra != nullptr ? std::string_view(extra->itemName) : "";
        const std::string_view contentUri = extra != nullptr ? std::string_view(extra->ns) : "";
        const ValueRef value{param.kind, param.type, arguments[i]};
        if (document)
            writer.writeValue(out, value, registration.ns, param.name, flags, itemName, contentUri);
        else
            writer.writeValue(out, value, {}, param.name, flags | mfNillable, itemName);
    }
    out.close();
    body += "</soap:Body></soap:Envelope>";
    return request;
}

void SoapMessages::readResponse(std::string_view body, const InterfaceInfo& info,
                                std::string_view operation, void* result,
                                std::span<void* const> outArguments) const
{
    const auto& registration = interfaces_.get(info);
    const auto& op = operationOf(info, operation);
    const auto* method = registration.method(operation);
    const bool document = registration.document;

    pugi::xml_document xml;
    parseXml(xml, body);
    const NamespaceScope rootScope{nullptr, xml.document_element()};
    const XmlElement envelope{xml.document_element(), &rootScope, 0};
    if (envelope.localName() != "Envelope" || envelope.namespaceUri() != soapEnvelopeNamespace)
        throw SoapError("the response is not a SOAP 1.1 envelope");

    NamespaceScope bodyScope{nullptr, {}};
    XmlElement bodyElement = firstChildElement(envelope, bodyScope);
    while (bodyElement.node &&
           (bodyElement.localName() != "Body" || bodyElement.namespaceUri() != soapEnvelopeNamespace)) {
        auto next = bodyElement.node.next_sibling();
        while (next && next.type() != pugi::node_element)
            next = next.next_sibling();
        bodyScope = {envelope.scope, next};
        bodyElement = {next, &bodyScope, 1};
    }
    if (!bodyElement.node)
        throw SoapError("the response has no SOAP body");

    NamespaceScope wrapperScope{nullptr, {}};
    const XmlElement wrapper = firstChildElement(bodyElement, wrapperScope);
    if (!wrapper.node)
        throw SoapError("the response body is empty");
    if (wrapper.localName() == "Fault" && wrapper.namespaceUri() == soapEnvelopeNamespace) {
        const std::string code = wrapper.node.child("faultcode").text().get();
        const std::string text = wrapper.node.child("faultstring").text().get();
        throw SoapError("SOAP fault " + code + ": " + text);
    }

    const XmlReader reader(types_, document ? MemberForm::Qualified : MemberForm::Unqualified);
    const std::string_view returnName =
        method != nullptr && !method->returnName.empty() ? std::string_view(method->returnName)
                                                         : std::string_view{};
    bool resultFound = false;
    for (auto child = wrapper.node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        NamespaceScope scope{nullptr, {}};
        const XmlElement element = wrapper.child(child, scope);
        if (document && element.namespaceUri() != registration.ns)
            continue;
        const std::string_view name = element.localName();
        const bool isResult = op.result != nullptr && result != nullptr && !resultFound &&
                              (returnName.empty() ? !document : name == returnName);
        if (isResult) {
            const auto* extra = registration.param(operation, op.result->name);
            if (extra == nullptr && !returnName.empty())
                extra = registration.param(operation, returnName);
            reader.readValue(element, {op.result->kind, op.result->type, result},
                             extra != nullptr ? std::string_view(extra->itemName) : "",
                             extra != nullptr ? std::string_view(extra->ns) : "");
            resultFound = true;
            continue;
        }
        for (std::size_t i = 0; i < op.params.size() && i < outArguments.size(); ++i) {
            const ParamInfo& param = op.params[i];
            if (param.direction == ParamDirection::In || outArguments[i] == nullptr ||
                param.name != name)
                continue;
            const auto* extra = registration.param(operation, param.name);
            reader.readValue(element, {param.kind, param.type, outArguments[i]},
                             extra != nullptr ? std::string_view(extra->itemName) : "",
                             extra != nullptr ? std::string_view(extra->ns) : "");
        }
    }
    if (op.result != nullptr && result != nullptr && !resultFound)
        throw SoapError("the response of " + std::string(operation) + " holds no result");
}

}  // namespace zulka::soap
