#include "schema_validator.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdarg>
#include <cstdio>

namespace zulka::test {
namespace {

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

std::string SchemaValidator::errors(const std::string& schemaFile, const std::string& xml)
{
    auto& schema = schemas_[schemaFile];
    if (!schema) {
        schema = std::make_unique<Schema>();
        const std::string path = folder_ + "/" + schemaFile;
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.c_str());
        xmlSchemaSetParserErrors(parser, collect, collect, &schema->parseErrors);
        schema->schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
    }
    if (schema->schema == nullptr)
        return "schema " + schemaFile + " does not load: " + schema->parseErrors;

    std::string messages;
    xmlDocPtr document = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "message.xml",
                                       nullptr, XML_PARSE_NONET);
    if (document == nullptr)
        return "libxml2 cannot parse the document";
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema->schema);
    xmlSchemaSetValidErrors(validator, collect, collect, &messages);
    const int result = xmlSchemaValidateDoc(validator, document);
    xmlSchemaFreeValidCtxt(validator);
    xmlFreeDoc(document);
    if (result != 0 && messages.empty())
        messages = "invalid (libxml2 code " + std::to_string(result) + ")";
    return messages;
}

}  // namespace zulka::test
