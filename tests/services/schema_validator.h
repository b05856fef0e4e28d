#pragma once

#include <map>
#include <memory>
#include <string>

struct _xmlDoc;
using xmlDoc = _xmlDoc;

namespace zulka::test {

// Validates XML documents against the XML schemas the generator wrote, with libxml2, never
// touching the network.
class SchemaValidator {
public:
    explicit SchemaValidator(std::string folder);
    ~SchemaValidator();
    SchemaValidator(const SchemaValidator&) = delete;
    SchemaValidator& operator=(const SchemaValidator&) = delete;

    // Empty when xml is valid against schemaFile (in the folder); else libxml2's messages.
    std::string errors(const std::string& schemaFile, const std::string& xml);
    // The same for a data object written as a document of its own whose class has no global
    // element: its root is checked as an element of the named type of schemaFile's namespace.
    std::string typeErrors(const std::string& schemaFile, const std::string& xml);
    // The same for the content of a SOAP envelope's body (the operation's element).
    std::string bodyErrors(const std::string& schemaFile, const std::string& envelope);

private:
    struct Schema;
    Schema* load(const std::string& schemaFile);
    std::string validate(const std::string& schemaFile, xmlDoc* document);
    std::string folder_;
    std::map<std::string, std::unique_ptr<Schema>> schemas_;
};

}  // namespace zulka::test
