/*
 * Validates XML text against XSD files in one folder with libxml2, parsing every input with
 * XML_PARSE_NONET. Parsed schemas are cached in schemas_ for the validator's lifetime, keyed by
 * file name, or by "type:" plus the file name for the wrapper schemas of typeErrors. Each public
 * method parses its input, reshapes it or extracts the part to check, and passes it to validate.
 * validate loads the schema through load and gathers libxml2's messages through collect.
 */
#include "schema_validator.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdarg>
#include <cstdio>

namespace zulka::test {
namespace {

// Error and warning callback for libxml2: formats one message, truncated to 1023 characters, and
// appends it to the std::string passed as context.
void collect(void* context, const char* format, ...)
{
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    *static_cast<std::string*>(context) += buffer;
}

}  // namespace

// Owns one parsed schema. parseErrors keeps the parser's messages so that a schema that failed to
// load reports them on every later call.
struct SchemaValidator::Schema {
    xmlSchemaPtr schema = nullptr;
    std::string parseErrors;
    ~Schema()
    {
        if (schema != nullptr)
            xmlSchemaFree(schema);
    }
};

SchemaValidator::SchemaValidator(std::string folder) : folder_(std::move(folder)) {}

SchemaValidator::~SchemaValidator() = default;

SchemaValidator::Schema* SchemaValidator::load(const std::string& schemaFile)
{
    // A failed parse is cached as well, with a null schema, so each file is parsed at most once
    // per validator.
    auto& schema = schemas_[schemaFile];
    if (!schema) {
        schema = std::make_unique<Schema>();
        const std::string path = folder_ + "/" + schemaFile;
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.c_str());
        xmlSchemaSetParserErrors(parser, collect, collect, &schema->parseErrors);
        schema->schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
    }
    return schema.get();
}

std::string SchemaValidator::validate(const std::string& schemaFile, xmlDoc* document)
{
    Schema* schema = load(schemaFile);
    if (schema->schema == nullptr)
        return "schema " + schemaFile + " does not load: " + schema->parseErrors;
    std::string messages;
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema->schema);
    xmlSchemaSetValidErrors(validator, collect, collect, &messages);
    const int result = xmlSchemaValidateDoc(validator, document);
    xmlSchemaFreeValidCtxt(validator);
    // A failure that produced no message still yields a non-empty result, so it is never taken for
    // a valid document.
    if (result != 0 && messages.empty())
        messages = "invalid (libxml2 code " + std::to_string(result) + ")";
    return messages;
}

std::string SchemaValidator::errors(const std::string& schemaFile, const std::string& xml)
{
    xmlDocPtr document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "message.xml",
                                       nullptr, XML_PARSE_NONET);
    if (document == nullptr)
        return "libxml2 cannot parse the document";
    std::string messages = validate(schemaFile, document);
    xmlFreeDoc(document);
    return messages;
}

std::string SchemaValidator::typeErrors(const std::string& schemaFile, const std::string& xml)
{
    xmlDocPtr document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "message.xml",
                                       nullptr, XML_PARSE_NONET);
    if (document == nullptr)
        return "libxml2 cannot parse the document";
    xmlNodePtr root = xmlDocGetRootElement(document);
    // The root's prefix becomes part of the type's QName, so a root without a prefix cannot be
    // checked.
    if (root->ns == nullptr || root->ns->prefix == nullptr) {
        xmlFreeDoc(document);
        return "the root element has no namespace prefix";
    }
    // A schema of its own declares one element of any type; the root takes that element's name
    // and states its type with xsi:type, which the checker then applies to its content.
    constexpr const char* wrapperUri = "urn:zulka:test:root";
    const std::string uri = reinterpret_cast<const char*>(root->ns->href);
    const std::string type = std::string(reinterpret_cast<const char*>(root->ns->prefix)) + ":" +
                             reinterpret_cast<const char*>(root->name);
    // For a root <p:T xmlns:p="urn:x">, the element is renamed zr:root in the wrapper namespace
    // and given zxsi:type="p:T". The p declaration stays on the element, so that QName still
    // resolves.
    xmlSetNs(root, xmlNewNs(root, BAD_CAST wrapperUri, BAD_CAST "zr"));
    xmlNodeSetName(root, BAD_CAST "root");
    xmlNsPtr xsi = xmlNewNs(root, BAD_CAST "http://www.w3.org/2001/XMLSchema-instance", BAD_CAST "zxsi");
    xmlNewNsProp(root, xsi, BAD_CAST "type", BAD_CAST type.c_str());

    // The wrapper is stored under its own key before validate runs, so load finds it rather than
    // opening a file named after the key. The key also keeps it apart from the plain schema cached
    // under the file name. The wrapper imports the first document's namespace and is reused after
    // that.
    const std::string key = "type:" + schemaFile;
    auto& schema = schemas_[key];
    if (!schema) {
        schema = std::make_unique<Schema>();
        const std::string wrapper = std::string(R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace=")") +
                                    wrapperUri + R"("><xs:import namespace=")" + uri + R"(" schemaLocation="file://)" +
                                    folder_ + "/" + schemaFile + R"("/><xs:element name="root"/></xs:schema>)";
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewMemParserCtxt(wrapper.data(), static_cast<int>(wrapper.size()));
        xmlSchemaSetParserErrors(parser, collect, collect, &schema->parseErrors);
        schema->schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
    }
    std::string messages = validate(key, document);
    xmlFreeDoc(document);
    return messages;
}

std::string SchemaValidator::bodyErrors(const std::string& schemaFile, const std::string& envelope)
{
    xmlDocPtr document = xmlReadMemory(envelope.data(), static_cast<int>(envelope.size()), "envelope.xml",
                                       nullptr, XML_PARSE_NONET);
    if (document == nullptr)
        return "libxml2 cannot parse the envelope";
    const auto firstElement = [](xmlNodePtr node) {
        while (node != nullptr && node->type != XML_ELEMENT_NODE)
            node = node->next;
        return node;
    };
    // Body is matched by local name among the root's element children, in any namespace, and its
    // first element child is the content checked.
    xmlNodePtr body = firstElement(xmlDocGetRootElement(document)->children);
    while (body != nullptr && xmlStrcmp(body->name, BAD_CAST "Body") != 0)
        body = firstElement(body->next);
    xmlNodePtr content = body != nullptr ? firstElement(body->children) : nullptr;
    if (content == nullptr) {
        xmlFreeDoc(document);
        return "the envelope has no body content";
    }
    // The copy declares the namespaces its nodes took from the envelope.
    xmlDocPtr alone = xmlNewDoc(BAD_CAST "1.0");
    // The content is copied recursively into a document of its own so that the operation's element
    // is the root being validated.
    xmlDocSetRootElement(alone, xmlDocCopyNode(content, alone, 1));
    std::string messages = validate(schemaFile, alone);
    xmlFreeDoc(alone);
    xmlFreeDoc(document);
    return messages;
}

}  // namespace zulka::test
