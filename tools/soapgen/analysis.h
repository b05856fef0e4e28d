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
    int type = -1;  // index into Analysis::types; -1 for scalars
    std::string cppType;
    Form form = Form::Value;
    std::string xsdType;  // the XSD type of the member's element, prefixed
    bool elementClass = false;  // the type's element class rather than its type class
};

// A type the module can name: one of its own or one of an imported module.
struct TypeRef {
    const Type* type = nullptr;
    const Module* module = nullptr;
    const Namespace* ns = nullptr;
    std::string uri;
};

struct OperationShapes {
    std::vector<MemberShape> params;
    MemberShape result;
};

struct Analysis {
    const Module* module = nullptr;
    std::string cppNamespace;  // ::zulka::services::<module>
    std::vector<TypeRef> types;  // the module's own types first, in order, then imported ones
    std::map<std::string, int> byName;  // own names hide imported ones
    std::map<std::string, int> byElementClass;  // the module's element classes, by class name
    std::vector<std::string> uris;  // default URI of each namespace
    std::vector<std::vector<MemberShape>> shapes;  // per own type, per member
    std::vector<std::vector<OperationShapes>> operations;  // per interface, per operation

    const Type& typeAt(int index) const { return *types[static_cast<std::size_t>(index)].type; }
    bool isOwn(int index) const { return types[static_cast<std::size_t>(index)].module == module; }
    // `types::Name` for own types, fully qualified for imported ones.
    std::string descriptorOf(int index) const;
    // The descriptor of what a member, parameter or result holds: its type class or element class.
    std::string descriptorOf(const MemberShape& shape) const;
    std::string cppTypeOf(int index) const;
};

// Resolves every type name, computes the default URIs and checks what the C++ and the wire
// need: unique class names, one type per namespace and XML name. Throws std::runtime_error.
Analysis analyse(const Module& module);

// The root element of an HTTP port's answer: the XML name of the result's type.
std::string resultElementOf(const Analysis& analysis, const MemberShape& shape);
// The XSD file of a namespace, relative to the schema folder.
std::string schemaFileOf(const Namespace& ns);
// The item element name of an array type: the XML name of its item type.
std::string itemNameOf(const Analysis& analysis, const Type& array);
// The runtime's NamespaceRef initialiser of a role and path.
std::string namespaceRefOf(const std::string& role, const std::string& path);
// A literal as a C++ enumerator: letters with accents lose them; anything else becomes '_'; a
// leading digit gets a '_' before it and a reserved name one after it.
std::string enumeratorOf(const std::string& literal);
// True for the C++ keywords and the macro names a generated name must not take.
bool isReservedInCpp(const std::string& name);
// A member's C++ name: its XML name as an identifier (see enumeratorOf).
std::string cppMemberName(const std::string& xmlName);
// Whether a member holds a value and may be nil, so that it carries a nil flag.
bool hasNilFlag(const Analysis& analysis, const Member& member, const MemberShape& shape);
// The runtime's NamespaceRef initialiser of a namespace.
std::string namespaceRefOf(const Namespace& ns);
std::string quoted(const std::string& text);
// Text for an XML attribute value or element content.
std::string xmlEscaped(const std::string& text);
// The member's flag word: its own flags, plus nillable for strings, objects and arrays when the
// module's defaults say so, plus the runtime's inline bit for an inline document.
std::uint16_t effectiveFlags(const Analysis& analysis, const Member& member, const MemberShape& shape);

}  // namespace soapgen
