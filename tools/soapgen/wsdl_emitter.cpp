/*
 * Writes one WSDL file per interface, named after the interface. A WsdlWriter builds each document
 * in two passes: it first writes every operation's request and response messages into a separate
 * buffer, recording a prefix and a schema import for each namespace whose types the parts use.
 * Only then does it write the definitions header that declares those prefixes and imports,
 * followed by the buffered messages, the port type, a SOAP or plain HTTP binding and the service.
 */
#include "wsdl_emitter.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace soapgen {
namespace {

constexpr const char* soapEncoding = "http://schemas.xmlsoap.org/soap/encoding/";


// Each {namespace} becomes the namespace URI and each %operationName% the operation name, so
// "{namespace}/%operationName%" with urn:a and Get gives "urn:a/Get"; the search resumes after the
// inserted text, so a value containing a placeholder is not expanded again.
std::string actionOf(const Interface& declared, const std::string& uri, const std::string& operation)
{
    std::string action = declared.action;
    for (const auto& [placeholder, value] :
         {std::pair<std::string, std::string>{"{namespace}", uri}, {"%operationName%", operation}}) {
        for (auto at = action.find(placeholder); at != std::string::npos; at = action.find(placeholder, at + value.size()))
            action.replace(at, placeholder.size(), value);
    }
    return action;
}

class WsdlWriter {
public:
    // The operation shapes are taken by interface index and the URI by the interface's namespace
    // index.
    WsdlWriter(const Analysis& analysis, std::size_t index)
        : analysis_(analysis), declared_(analysis.module->interfaces[index]),
          shapes_(analysis.operations[index]), uri_(analysis.uris[declared_.ns])
    {
    }

    std::string write()
    {
        std::ostringstream messages;
        for (std::size_t o = 0; o < declared_.operations.size(); ++o)
            writeMessages(messages, o);
        std::ostringstream out;
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            << "<wsdl:definitions xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\""
            << " xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\""
            << " xmlns:http=\"http://schemas.xmlsoap.org/wsdl/http/\""
            << " xmlns:mime=\"http://schemas.xmlsoap.org/wsdl/mime/\""
            << " xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:tns=\"" << xmlEscaped(uri_) << "\"";
        for (const auto& [uri, prefix] : prefixes_)
            out << " xmlns:" << prefix << "=\"" << xmlEscaped(uri) << "\"";
        out << " name=\"" << declared_.name << "\" targetNamespace=\"" << xmlEscaped(uri_) << "\">\n"
            << "  <wsdl:types>\n    <xs:schema targetNamespace=\"" << xmlEscaped(uri_) << "Imports\">\n";
        // Document and HTTP messages name elements of the interface's own namespace (tns:), so its
        // schema is imported too; emplace leaves an import already recorded by typeOf unchanged.
        if (declared_.document || http())
            imports_.emplace(uri_, schemaFileOf(analysis_.module->namespaces[declared_.ns]));
        for (const auto& [uri, location] : imports_)
            out << "      <xs:import namespace=\"" << xmlEscaped(uri) << "\" schemaLocation=\"" << location << "\"/>\n";
        out << "    </xs:schema>\n  </wsdl:types>\n" << messages.str();
        writePortType(out);
        if (http())
            writeHttpBinding(out);
        else
            writeBinding(out);
        out << "  <wsdl:service name=\"" << declared_.name << "Service\">\n    <wsdl:port name=\""
            << declared_.name << "Port\" binding=\"tns:" << declared_.name << "Binding\">\n"
            << "      <" << (http() ? "http" : "soap") << ":address location=\"http://localhost/" << declared_.name
            << "\"/>\n"
            << "    </wsdl:port>\n  </wsdl:service>\n</wsdl:definitions>\n";
        return out.str();
    }

private:
    bool http() const { return !declared_.httpMethod.empty(); }

    // The prefixed XSD type of a parameter, importing its schema.
    std::string typeOf(const MemberShape& shape)
    {
        // A negative type index means a built-in type: an XML document maps to xs:anyType,
        // anything else to its own XSD type name.
        if (shape.type < 0)
            return shape.kind == "XmlDocument" ? "xs:anyType" : shape.xsdType;
        const TypeRef& ref = analysis_.types[static_cast<std::size_t>(shape.type)];
        auto found = prefixes_.find(ref.uri);
        if (found == prefixes_.end()) {
            // Prefixes are numbered t1, t2 and so on in the order namespaces are first used, each
            // with its schema import; the interface's own namespace also gets a numbered prefix
            // when its types are used here.
            found = prefixes_.emplace(ref.uri, "t" + std::to_string(prefixes_.size() + 1)).first;
            imports_.emplace(ref.uri, schemaFileOf(*ref.ns));
        }
        return found->second + ":" + ref.type->xmlName;
    }

    void writeMessages(std::ostream& out, std::size_t o)
    {
        const Operation& operation = declared_.operations[o];
        const std::string names[] = {operation.name, operation.name + "Response"};
        for (int response = 0; response < 2; ++response) {
            out << "  <wsdl:message name=\"" << declared_.name << "_" << names[response] << "\">\n";
            // Document style sends a single part naming the wrapper element, tns:Op or
            // tns:OpResponse.
            if (declared_.document) {
                out << "    <wsdl:part name=\"parameters\" element=\"tns:" << names[response] << "\"/>\n";
            } else if (http() && response == 1) {
                if (operation.hasResult)
                    out << "    <wsdl:part name=\"Body\" element=\"tns:" << resultElementOf(analysis_, shapes_[o].result)
                        << "\"/>\n";
            } else {
                // RPC parts: the response lists the result first, then the InOut and Out
                // parameters; the request lists the In and InOut parameters.
                if (response == 1 && operation.hasResult)
                    out << "    <wsdl:part name=\"" << operation.result.name << "\" type=\""
                        << typeOf(shapes_[o].result) << "\"/>\n";
                for (std::size_t p = 0; p < operation.params.size(); ++p) {
                    const Param& param = operation.params[p];
                    const bool inRequest = param.direction != "Out";
                    const bool inResponse = param.direction != "In";
                    if (response == 0 ? inRequest : inResponse)
                        out << "    <wsdl:part name=\"" << param.name << "\" type=\"" << typeOf(shapes_[o].params[p])
                            << "\"/>\n";
                }
            }
            out << "  </wsdl:message>\n";
        }
    }

    void writePortType(std::ostream& out) const
    {
        out << "  <wsdl:portType name=\"" << declared_.name << "\">\n";
        for (const Operation& operation : declared_.operations)
            out << "    <wsdl:operation name=\"" << operation.name << "\">\n      <wsdl:input message=\"tns:"
                << declared_.name << "_" << operation.name << "\"/>\n      <wsdl:output message=\"tns:"
                << declared_.name << "_" << operation.name << "Response\"/>\n    </wsdl:operation>\n";
        out << "  </wsdl:portType>\n";
    }

    void writeHttpBinding(std::ostream& out) const
    {
        // GET sends the parameters in the URL, POST as a form-encoded body.
        const std::string input = declared_.httpMethod == "GET"
                                      ? "<http:urlEncoded/>"
                                      : "<mime:content type=\"application/x-www-form-urlencoded\"/>";
        out << "  <wsdl:binding name=\"" << declared_.name << "Binding\" type=\"tns:" << declared_.name << "\">\n"
            << "    <http:binding verb=\"" << declared_.httpMethod << "\"/>\n";
        for (const Operation& operation : declared_.operations)
            out << "    <wsdl:operation name=\"" << operation.name << "\">\n      <http:operation location=\"/"
                << operation.name << "\"/>\n      <wsdl:input>" << input
                << "</wsdl:input>\n      <wsdl:output><mime:mimeXml part=\"Body\"/></wsdl:output>\n    </wsdl:operation>\n";
        out << "  </wsdl:binding>\n";
    }

    void writeBinding(std::ostream& out) const
    {
        // Document style uses literal bodies, RPC style SOAP-encoded bodies in the interface's
        // namespace; the same body goes on input and output.
        const std::string body =
            declared_.document ? "<soap:body use=\"literal\"/>"
                               : "<soap:body use=\"encoded\" namespace=\"" + xmlEscaped(uri_) +
                                     "\" encodingStyle=\"" + soapEncoding + "\"/>";
        out << "  <wsdl:binding name=\"" << declared_.name << "Binding\" type=\"tns:" << declared_.name << "\">\n"
            << "    <soap:binding transport=\"http://schemas.xmlsoap.org/soap/http\" style=\""
            << (declared_.document ? "document" : "rpc") << "\"/>\n";
        for (const Operation& operation : declared_.operations)
            out << "    <wsdl:operation name=\"" << operation.name << "\">\n      <soap:operation soapAction=\""
                << xmlEscaped(actionOf(declared_, uri_, operation.name)) << "\" style=\""
                << (declared_.document ? "document" : "rpc") << "\"/>\n      <wsdl:input>" << body
                << "</wsdl:input>\n      <wsdl:output>" << body << "</wsdl:output>\n    </wsdl:operation>\n";
        out << "  </wsdl:binding>\n";
    }

    const Analysis& analysis_;
    const Interface& declared_;
    const std::vector<OperationShapes>& shapes_;
    std::string uri_;
    std::map<std::string, std::string> prefixes_;  // URI -> prefix of the types parameters use
    std::map<std::string, std::string> imports_;   // URI -> schema file
};

}  // namespace

void emitWsdl(const Analysis& analysis, const std::string& folder)
{
    for (std::size_t i = 0; i < analysis.module->interfaces.size(); ++i) {
        const std::string path = folder + "/" + analysis.module->interfaces[i].name + ".wsdl";
        // Binary mode keeps the "\n" line ends as written; the stream state is checked after
        // writing, so a file that could not be opened or written fails here.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << WsdlWriter(analysis, i).write();
        if (!out)
            throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace soapgen
