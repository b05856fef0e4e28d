#pragma once

#include "description.h"

#include <map>
#include <string>
#include <vector>

namespace soapgen {

// How a member is held: its runtime kind (a MemberKind enumerator), the module type it refers
// to, and the C++ type the generated class stores.
struct MemberShape {
    enum class Form { Value, Object, Array };
    std::string kind;
    int type = -1;  // index into Module::types; -1 for scalars
    std::string cppType;
    Form form = Form::Value;
    std::string xsdType;  // the XSD type of the member's element, prefixed
};

struct Analysis {
    const Module* module = nullptr;
    std::string cppNamespace;  // ::zulka::services::<module>
    std::map<std::string, int> byName;
    std::vector<std::string> uris;  // default URI of each namespace
    std::vector<std::vector<MemberShape>> shapes;  // per type, per member
};

// Resolves every type name, computes the default URIs and checks what the C++ and the wire
// need: unique class names, one type per namespace and XML name. Throws std::runtime_error.
Analysis analyse(const Module& module);

// The XSD file of a namespace, relative to the schema folder.
std::string schemaFileOf(const Namespace& ns);
// The item element name of an array type: the XML name of its item type.
std::string itemNameOf(const Analysis& analysis, const Type& array);
// A literal as a C++ enumerator: letters with accents lose them; anything else becomes '_'.
std::string enumeratorOf(const std::string& literal);
// The runtime's NamespaceRef initialiser of a namespace.
std::string namespaceRefOf(const Namespace& ns);
std::string quoted(const std::string& text);
// The member's flag word: its own flags, plus nillable for strings, objects and arrays when the
// module's defaults say so.
std::uint16_t effectiveFlags(const Analysis& analysis, const Member& member, const MemberShape& shape);

}  // namespace soapgen
