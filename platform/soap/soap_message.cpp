/*
 * Builds SOAP 1.1 request envelopes and reads response envelopes for registered interfaces, in
 * document/literal or RPC/encoded style as the registration says. writeRequest checks the argument
 * count and gathers the namespaces the arguments need, so the operation element can declare them.
 * It then writes each input parameter through XmlWriter. readResponse parses the envelope, refuses
 * headers that must be understood, finds the response element and turns a Fault into SoapError. It
 * then reads the result and the output parameters by element name through XmlReader. Both methods
 * take the operation's shape from InterfaceInfo, and each parameter's extras (flags, item name,
 * namespace) from the interface registry.
 */
#include "platform/soap/soap_message.h"

#include "platform/soap/soap_error.h"
#include "platform/soap/xml_builder.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"
#include "platform/soap/xsd_lexical.h"

namespace zulka::soap {
namespace {

// Throws for an unknown operation name instead of returning null, so callers may keep the
// reference it returns.
const OperationInfo& operationOf(const InterfaceInfo& info, std::string_view operation)
{
    if (const auto* found = info.operation(operation))
        return *found;
    throw SoapError("interface " + std::string(info.name) + " has no operation " +
                    std::string(operation));
}

// SOAP 1.1: a header entry marked mustUnderstand="1" for this node (no actor, or the next one)
// that the client does not process makes the message one the client must not accept. The
// client processes no header entries.
void refuseMustUnderstandHeaders(const XmlNode& header)
{
    constexpr std::string_view nextActor = "http://schemas.xmlsoap.org/soap/actor/next";
    for (const XmlNode* entry = header.firstElement(); entry != nullptr; entry = entry->nextElement()) {
        const XmlAttribute* mustUnderstand = entry->attribute(soapEnvelopeNamespace, "mustUnderstand");
        if (mustUnderstand == nullptr)
            continue;
        const XmlAttribute* actor = entry->attribute(soapEnvelopeNamespace, "actor");
        // An entry aimed at another actor is not for this node, so it is ignored whatever its
        // mustUnderstand says.
        if (actor != nullptr && actor->value != nextActor)
            continue;
        bool required = false;
        // The value is read as an XSD boolean, so both "1" and "true" demand understanding. A
        // value that cannot be parsed is an error in its own right.
        if (!parseXsdBoolean(mustUnderstand->value, required))
            throw SoapError("header entry " + std::string(entry->localName) +
                            " has an invalid mustUnderstand attribute");
        if (required)
            throw SoapError("SOAP fault MustUnderstand: header entry " + std::string(entry->localName) +
                            " must be understood and is not");
    }
}

std::string childText(const XmlNode& parent, std::string_view name)
{
    for (const XmlNode* child = parent.firstElement(); child != nullptr; child = child->nextElement()) {
        // Only an unqualified child matches, as faultcode and faultstring carry no namespace. A
        // missing child yields an empty string.
        if (child->localName == name && child->uri.empty()) {
            std::string scratch;
            return std::string(child->text(scratch));
        }
    }
    return {};
}

}  // namespace

SoapRequest SoapMessages::writeRequest(const InterfaceInfo& info, std::string_view operation,
                                       std::span<void* const> arguments) const
{
    const auto& registration = interfaces_.get(info);
    const auto& op = operationOf(info, operation);
    // The count includes output parameters: arguments holds one slot for each declared parameter,
    // including slots that are never written.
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
    // Parameters of an RPC/encoded operation are unqualified accessors; the members of the objects
    // they hold are qualified as their classes' schemas say, which is what a peer generated from
    // those schemas reads. Encoded scalars carry their xsi:type.
    const XmlWriter writer(types_, MemberForm::Qualified, !document);
    // First pass: collects the namespaces used by the values of non-null input arguments, so that
    // opening the operation element can declare them all at once.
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
        // A null input is rejected only here, because the first pass skipped it. Slots of
        // output-only parameters may stay null.
        if (arguments[i] == nullptr)
            throw SoapError("parameter " + std::string(param.name) + " has no value");
        const auto* extra = registration.param(operation, param.name);
        const std::uint16_t flags = extra != nullptr ? extra->flags : 0;
        const std::string_view itemName = extra != nullptr ? std::string_view(extra->itemName) : "";
        const std::string_view contentUri = extra != nullptr ? std::string_view(extra->ns) : "";
        const ValueRef value{param.kind, param.type, arguments[i]};
        // Document style qualifies each parameter with the service namespace and passes its
        // registered content namespace. RPC style writes an unqualified accessor and always allows
        // it to be nil.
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

    const XmlTree xml(body);
    const XmlNode& envelope = xml.root();
    if (!envelope.is(soapEnvelopeNamespace, "Envelope"))
        throw SoapError("the response is not a SOAP 1.1 envelope");
    const XmlNode* bodyElement = nullptr;
    for (const XmlNode* child = envelope.firstElement(); child != nullptr; child = child->nextElement()) {
        // Headers are checked only until the Body has been seen, so a Header placed after the Body
        // is not examined.
        if (child->is(soapEnvelopeNamespace, "Header") && bodyElement == nullptr)
            refuseMustUnderstandHeaders(*child);
        else if (child->is(soapEnvelopeNamespace, "Body"))
            bodyElement = child;
    }
    if (bodyElement == nullptr)
        throw SoapError("the response has no SOAP body");

    // The response element; in an encoded answer, values it refers to may stand beside it, marked
    // as no serialisation root.
    const XmlNode* wrapper = bodyElement->firstElement();
    // Example: a body holding <ref root="0"/> and then <AddResponse> moves past ref to
    // AddResponse. The scan stops at the first element that has no root attribute, an unparsable
    // one, or root set to true. It never moves past the last element.
    while (!document && wrapper != nullptr && wrapper->nextElement() != nullptr) {
        const XmlAttribute* root = wrapper->attribute(soapEncodingNamespace, "root");
        bool isRoot = true;
        if (root == nullptr || !parseXsdBoolean(root->value, isRoot) || isRoot)
            break;
        wrapper = wrapper->nextElement();
    }
    if (wrapper == nullptr)
        throw SoapError("the response body is empty");
    // The fault is reported by its code and its text only.
    if (wrapper->is(soapEnvelopeNamespace, "Fault"))
        throw SoapError("SOAP fault " + childText(*wrapper, "faultcode") + ": " +
                        childText(*wrapper, "faultstring"));
    if (wrapper->uri != registration.ns)
        throw SoapError("the response element of " + std::string(operation) +
                        " is in another namespace than the service's");

    // Encoded answers may hold values once and refer to them from the result, members and items.
    const EncodedReferences references = document ? EncodedReferences{} : collectEncodedReferences(*bodyElement);
    const XmlReader reader(types_, document ? MemberForm::Qualified : MemberForm::Unqualified,
                           document ? nullptr : &references);
    // Without registered method information a document-style result is the element named after
    // the operation followed by "Result", as wrapped services name it.
    const std::string defaultReturnName = document ? std::string(operation) + "Result" : std::string();
    // Example: the document operation Add with no registered return name reads AddResult. An RPC
    // operation with none gets an empty name, which makes its first child element the result.
    const std::string_view returnName =
        method != nullptr && !method->returnName.empty() ? std::string_view(method->returnName)
                                                         : std::string_view(defaultReturnName);
    bool resultFound = false;
    for (const XmlNode* child = wrapper->firstElement(); child != nullptr; child = child->nextElement()) {
        const XmlNode& element = *child;
        // In document style, children outside the service namespace are skipped altogether.
        if (document && element.uri != registration.ns)
            continue;
        const std::string_view name = element.localName;
        // Only the first matching element is taken as the result, and only when the operation has
        // a result and the caller gave storage for it.
        const bool isResult = op.result != nullptr && result != nullptr && !resultFound &&
                              (returnName.empty() ? !document : name == returnName);
        if (isResult) {
            const auto* extra = registration.param(operation, op.result->name);
            // The result's extras are looked up by its declared name first, then by the return
            // name used on the wire.
            if (extra == nullptr && !returnName.empty())
                extra = registration.param(operation, returnName);
            bool nil = false;  // a nil result is accepted only where the result is nillable
            reader.readValue(element, {op.result->kind, op.result->type, result},
                             extra != nullptr ? std::string_view(extra->itemName) : "",
                             extra != nullptr ? std::string_view(extra->ns) : "",
                             extra != nullptr && (extra->flags & mfNillable) != 0 ? &nil : nullptr);
            resultFound = true;
            continue;
        }
        // Every other element fills each in-out or output parameter of the same name. Parameters
        // beyond the end of outArguments, null slots and input-only parameters are skipped. An
        // output element that is absent leaves its storage unchanged.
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
    // A missing result is an error, while missing output parameters are not.
    if (op.result != nullptr && result != nullptr && !resultFound)
        throw SoapError("the response of " + std::string(operation) + " holds no result");
}

}  // namespace zulka::soap
