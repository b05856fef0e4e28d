#pragma once

#include <map>
#include <memory>
#include <string>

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

private:
    struct Schema;
    std::string folder_;
    std::map<std::string, std::unique_ptr<Schema>> schemas_;
};

}  // namespace zulka::test
