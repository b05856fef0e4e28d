/*
 * Checks a parsed soapgen module and works out what the code generator needs from it. analyse
 * computes each namespace's URI and lists the module's own types, followed by those of its
 * imports, which are analysed recursively. It indexes these by name and by element class, then
 * turns every member, parameter and result type name into a MemberShape, using the scalars table
 * or the type index. On the first problem it throws std::runtime_error with the description's line
 * number. Problems include duplicate or reserved names, clashing wire names, unsupported arrays
 * and colliding generated C++ names. The free helpers derive names, flags, escapes and namespace
 * references for the generator.
 */
#include "analysis.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <stdexcept>

namespace soapgen {
namespace {

// One built-in type name as written in a description; typeShape copies every field except
// reference into a MemberShape.
struct Scalar {
    const char* name;
    const char* kind;
    const char* cppType;
    const char* xsdType;
    bool reference;  // nillable under the nillable-references default
    MemberShape::Form form;
};

// Searched in order by typeShape before any module type, so a built-in name always wins over a
// module type of the same name; the xml entry has no XSD type.
constexpr Scalar scalars[] = {
    {"string", "String", "std::string", "xs:string", true, MemberShape::Form::Value},
    {"int", "Int", "std::int32_t", "xs:int", false, MemberShape::Form::Value},
    {"long", "Long", "std::int64_t", "xs:long", false, MemberShape::Form::Value},
    {"short", "Short", "std::int16_t", "xs:short", false, MemberShape::Form::Value},
    {"unsignedByte", "UnsignedByte", "std::uint8_t", "xs:unsignedByte", false, MemberShape::Form::Value},
    {"double", "Double", "double", "xs:double", false, MemberShape::Form::Value},
    {"boolean", "Boolean", "bool", "xs:boolean", false, MemberShape::Form::Value},
    {"dateTime", "DateTime", "::zulka::soap::DateTimeHolder", "xs:dateTime", false, MemberShape::Form::Object},
    {"decimal", "Decimal", "::zulka::soap::DecimalHolder", "xs:decimal", false, MemberShape::Form::Object},
    {"anyType", "Variant", "::zulka::soap::Variant", "xs:anyType", true, MemberShape::Form::Value},
    {"xml", "XmlDocument", "::zulka::soap::XmlDocumentHolder", "", true, MemberShape::Form::Object},
};

// The role picks the key in module.uris. For datacontract, the base loses its trailing slashes and
// gets /2004/07/ and the path, so base B/ and path P give B/2004/07/P. A service namespace uses
// the key service:<path>, and any other role uses its own name as the key.
std::string uriOf(const Module& module, const Namespace& ns)
{
    const auto setting = [&](const std::string& key) {
        const auto found = module.uris.find(key);
        if (found == module.uris.end())
            throw std::runtime_error("module " + module.name + " gives no uri " + key);
        return found->second;
    };
    if (ns.role == "datacontract") {
        std::string base = setting("datacontract");
        while (!base.empty() && base.back() == '/')
            base.pop_back();
        return base + "/2004/07/" + ns.path;
    }
    if (ns.role == "service")
        return setting("service:" + ns.path);
    return setting(ns.role);
}

using Failure = std::function<void(int, const std::string&)>;

// A type declared `same-as` another shares its XML name and namespace: it must be of the same
// kind and hold the same content, so that one schema definition describes both.
void checkTwin(const Module& module, const Type& type, const std::vector<std::string>& uris, const Failure& fail)
{
    // Turns the type's address into an iterator, so type must be an element of module.types; only
    // types declared before it are searched.
    const auto before = module.types.begin() + (&type - module.types.data());
    const auto twin = std::find_if(module.types.begin(), before,
                                   [&](const Type& other) { return other.name == type.twinOf; });
    // A twin may not itself be a twin, so chains are refused; fail must not return here, because
    // the lines below dereference twin.
    if (twin == before || !twin->twinOf.empty())
        fail(type.line, type.name + " is the same as " + type.twinOf + ", which is not a type declared before it");
    // Resolved URIs are compared rather than namespace indexes, so two namespace entries that
    // resolve to the same URI count as equal.
    if (twin->xmlName != type.xmlName || uris[twin->ns] != uris[type.ns])
        fail(type.line, type.name + " and " + twin->name + " differ in XML name or namespace");
    const auto sameMember = [](const Member& a, const Member& b) {
        return a.name == b.name && a.typeName == b.typeName && a.flags == b.flags && a.itemName == b.itemName &&
               a.inlineDocument == b.inlineDocument;
    };
    // The four-iterator std::equal also requires equal member counts, so members must match one
    // for one and in the same order.
    if (twin->category != type.category || twin->itemTypeName != type.itemTypeName || twin->encoded != type.encoded ||
        !std::equal(twin->members.begin(), twin->members.end(), type.members.begin(), type.members.end(), sameMember))
        fail(type.line, type.name + " differs in content from " + twin->name + ", whose XML name it shares");
}

// Without registered method information an operation's parameters and result travel with the
// runtime's defaults, so the description cannot ask for anything that would need registering.
void checkUnregisteredMethod(const Interface& declared, const Operation& operation, const Failure& fail)
{
    const auto check = [&](const Param& param, const std::string& what) {
        // Any flag, an explicit method-flag setting, a namespace role or an item name counts as
        // something that would need registering.
        if (param.flags != 0 || param.methodFlagsGiven || !param.nsRole.empty() || !param.itemName.empty())
            fail(param.line, what + " of " + operation.name + " has flags, a namespace or an item name, "
                             "which an interface without method information cannot register");
    };
    for (const Param& param : operation.params)
        check(param, "parameter " + param.name);
    if (!operation.hasResult)
        return;
    check(operation.result, "the result");
    // For a document interface the default result name is the operation name plus Result, so
    // operation GetLote needs GetLoteResult.
    if (declared.document && operation.result.name != operation.name + "Result")
        fail(operation.result.line, "the result of " + operation.name + " is named " + operation.name +
                                        "Result when no method information is registered");
}

}  // namespace

// Only &, < and " are replaced; > and single quotes pass through, which is enough for
// double-quoted attributes and element content.
std::string xmlEscaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Produces a C++ string literal by putting a backslash before each double quote and backslash.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

std::uint16_t effectiveFlags(const Analysis& analysis, const Member& member, const MemberShape& shape)
{
    // Any kind outside the listed value kinds counts as a reference: String, Object, Bytes,
    // Variant, XmlDocument and every array kind.
    const bool reference = shape.kind != "Int" && shape.kind != "Long" && shape.kind != "Short" &&
                           shape.kind != "UnsignedByte" && shape.kind != "Double" &&
                           shape.kind != "Boolean" && shape.kind != "DateTime" &&
                           shape.kind != "Decimal" && shape.kind != "Enumeration";
    std::uint16_t flags = member.flags;
    // 0x0004 is the bit hasNilFlag tests; references get it only when the module enables nillable
    // references, while other kinds keep it only if the member sets it itself.
    if (analysis.module->nillableReferences && reference)
        flags |= 0x0004;
    if (member.inlineDocument)
        flags |= 0x0100;
    return flags;
}

bool hasNilFlag(const Analysis& analysis, const Member& member, const MemberShape& shape)
{
    // Object-form members and variants never carry a nil flag, even when nillable, so analyse
    // gives them no _Nil companion names.
    return shape.form != MemberShape::Form::Object && shape.kind != "Variant" &&
           (effectiveFlags(analysis, member, shape) & 0x0004) != 0;
}

std::string resultElementOf(const Analysis& analysis, const MemberShape& shape)
{
    if (shape.type >= 0)
        return analysis.typeAt(shape.type).xmlName;
    // The prefix is dropped, so xs:int gives int; without a colon, find returns npos, npos + 1
    // wraps to 0, and the whole text is kept.
    return shape.xsdType.substr(shape.xsdType.find(':') + 1);
}

std::string schemaFileOf(const Namespace& ns)
{
    if (ns.role == "arrays")
        return "Serialization.Arrays.xsd";
    if (ns.role == "message")
        return "Message.xsd";
    return ns.path + ".xsd";
}

std::string namespaceRefOf(const std::string& role, const std::string& path)
{
    // Every role other than datacontract, arrays and message, service included, maps to Service.
    const char* name = role == "datacontract" ? "DataContract"
                       : role == "arrays"     ? "Arrays"
                       : role == "message"    ? "Message"
                                              : "Service";
    return "{::zulka::soap::NamespaceRole::" + std::string(name) + ", " + quoted(path) + "}";
}

std::string namespaceRefOf(const Namespace& ns)
{
    return namespaceRefOf(ns.role, ns.path);
}

std::string Analysis::descriptorOf(int index) const
{
    const TypeRef& ref = types[static_cast<std::size_t>(index)];
    // For example, type T imported from module M gives ::zulka::services::M::types::T, while an
    // own type T gives types::T.
    return (ref.module == module ? std::string() : "::zulka::services::" + ref.module->name + "::") +
           "types::" + ref.type->name;
}

std::string Analysis::descriptorOf(const MemberShape& shape) const
{
    if (!shape.elementClass)
        return descriptorOf(shape.type);
    // An element class is always named in the current module's types namespace, because
    // byElementClass holds only the module's own types.
    return "types::" + typeAt(shape.type).elementClass;
}

std::string Analysis::cppTypeOf(int index) const
{
    const TypeRef& ref = types[static_cast<std::size_t>(index)];
    // Unlike descriptorOf, this is always fully qualified, even for the module's own types.
    return "::zulka::services::" + ref.module->name + "::" + ref.type->name;
}

std::string enumeratorOf(const std::string& literal)
{
    static const std::map<std::string, char> accents = {
        {"á", 'a'}, {"à", 'a'}, {"â", 'a'}, {"ã", 'a'}, {"é", 'e'}, {"ê", 'e'}, {"í", 'i'},
        {"ó", 'o'}, {"ô", 'o'}, {"õ", 'o'}, {"ú", 'u'}, {"ç", 'c'}, {"Á", 'A'}, {"É", 'E'},
        {"Í", 'I'}, {"Ó", 'O'}, {"Ú", 'U'}, {"Ç", 'C'}, {"Ã", 'A'}, {"Õ", 'O'}};
    std::string out;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(literal[i]);
        // A byte of 0x80 or above is read as the first of a two-byte pair: a listed accented
        // letter becomes its plain letter and any other pair becomes '_'. So "Pré-venda" becomes
        // Pre_venda.
        if (c >= 0x80 && i + 1 < literal.size()) {
            const auto found = accents.find(literal.substr(i, 2));
            out += found != accents.end() ? found->second : '_';
            ++i;
        } else if (std::isalnum(c) || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '_';
        }
    }
    // "1A" becomes _1A, an empty literal becomes _, and "class" becomes class_; the reserved check
    // runs after the leading underscore is added.
    if (out.empty() || std::isdigit(static_cast<unsigned char>(out[0])))
        out.insert(0, "_");
    if (isReservedInCpp(out))
        out += '_';
    return out;
}

bool isReservedInCpp(const std::string& name)
{
    // The keywords and alternative tokens, and the macros that standard headers or the
    // compiler define under names a contract might use.
    static const std::set<std::string> reserved = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
        "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
        "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
        "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
        "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
        "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
        "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
        "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
        "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
        "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq", "final", "override",
        "import", "module", "NULL", "EOF", "errno", "assert", "stdin", "stdout", "stderr", "unix",
        "linux", "i386", "major", "minor", "TRUE", "FALSE", "signals", "slots", "emit", "foreach"};
    // The lookup is exact and case-sensitive, so "Int" is not reserved while "int" and "TRUE" are.
    return reserved.count(name) != 0;
}

std::string cppMemberName(const std::string& xmlName)
{
    // Because different XML names can map to one identifier, as a-b and a_b both give a_b, analyse
    // checks the results for collisions through cppNames.
    return enumeratorOf(xmlName);
}

std::string itemNameOf(const Analysis& analysis, const Type& array)
{
    // A known item type gives its XML name; otherwise the item type name itself is used, as for
    // string.
    const auto found = analysis.byName.find(array.itemTypeName);
    if (found != analysis.byName.end())
        return analysis.typeAt(found->second).xmlName;
    return array.itemTypeName;
}

Analysis analyse(const Module& module)
{
    Analysis analysis;
    analysis.module = &module;
    analysis.cppNamespace = "::zulka::services::" + module.name;
    // Every check reports through this lambda, and it throws, so analysis stops at the first
    // problem found.
    const auto fail = [&](int line, const std::string& message) {
        throw std::runtime_error("line " + std::to_string(line) + ": " + message);
    };
    for (const auto& ns : module.namespaces)
        analysis.uris.push_back(uriOf(module, ns));
    // Own types take indexes 0 to n-1 in declaration order, matching module.types; byName, shapes
    // and isOwn depend on this.
    for (std::size_t i = 0; i < module.types.size(); ++i)
        analysis.types.push_back({&module.types[i], &module, &module.namespaces[module.types[i].ns],
                                  analysis.uris[module.types[i].ns]});
    for (const Module& imported : module.imports) {
        // Each import is analysed with its own checks. A type already listed, compared by pointer,
        // is skipped, so a type reached through two imports appears only once.
        const Analysis importedAnalysis = analyse(imported);
        for (const TypeRef& ref : importedAnalysis.types) {
            const bool known = std::any_of(analysis.types.begin(), analysis.types.end(),
                                           [&](const TypeRef& other) { return other.type == ref.type; });
            if (!known)
                analysis.types.push_back(ref);
        }
    }

    std::set<std::string> classNames;
    std::set<std::pair<std::string, std::string>> wireNames;
    for (std::size_t i = 0; i < module.types.size(); ++i) {
        const Type& type = module.types[i];
        for (const std::string* name : {&type.name, &type.elementClass}) {
            if (isReservedInCpp(*name))
                fail(type.line, "the class name " + *name + " is reserved in C++");
        }
        // classNames also holds element class names, so a type cannot share its name with an
        // earlier type's element class even when byName accepts it.
        if (!analysis.byName.emplace(type.name, static_cast<int>(i)).second ||
            !classNames.insert(type.name).second)
            fail(type.line, "the name " + type.name + " is used twice");
        if (!type.elementClass.empty() && !classNames.insert(type.elementClass).second)
            fail(type.line, "the element class name " + type.elementClass + " is used twice");
        if (!type.elementClass.empty())
            analysis.byElementClass.emplace(type.elementClass, static_cast<int>(i));
        // A twin deliberately shares an earlier type's wire name, so it is checked against that
        // type instead of being added to wireNames.
        if (!type.twinOf.empty())
            checkTwin(module, type, analysis.uris, fail);
        else if (!wireNames.emplace(analysis.uris[type.ns], type.xmlName).second)
            fail(type.line, "two types are named " + type.xmlName + " in one namespace");
    }
    // emplace keeps an existing key, so an own type hides an imported type of the same name, and
    // among imported types the first one listed wins.
    for (std::size_t i = module.types.size(); i < analysis.types.size(); ++i)
        analysis.byName.emplace(analysis.types[i].type->name, static_cast<int>(i));

    // Resolves a name by trying scalars first, then type names, then element classes. A class type
    // Lote gives kind Object, form Object and its fully qualified class as cppType.
    const auto typeShape = [&](const std::string& typeName, int line) {
        MemberShape shape;
        for (const auto& scalar : scalars) {
            if (typeName == scalar.name) {
                shape.kind = scalar.kind;
                shape.cppType = scalar.cppType;
                shape.xsdType = scalar.xsdType;
                shape.form = scalar.form;
                return shape;
            }
        }
        auto found = analysis.byName.find(typeName);
        if (found == analysis.byName.end()) {
            found = analysis.byElementClass.find(typeName);
            if (found == analysis.byElementClass.end())
                fail(line, "unknown type " + typeName);
            shape.elementClass = true;
        }
        shape.type = found->second;
        const Type& type = analysis.typeAt(found->second);
        // Element classes exist only among own types, so their C++ type is always placed in this
        // module's namespace.
        shape.cppType = shape.elementClass ? "::zulka::services::" + module.name + "::" + typeName
                                           : analysis.cppTypeOf(found->second);
        switch (type.category) {
        case Category::Class:
            shape.kind = "Object";
            shape.form = MemberShape::Form::Object;
            break;
        case Category::Enumeration:
            // Enumerations and byte arrays keep the Value form; a byte array is stored as
            // ByteArray rather than as its own class.
            shape.kind = "Enumeration";
            break;
        case Category::Bytes:
            shape.kind = "Bytes";
            shape.cppType = "::zulka::soap::ByteArray";
            break;
        case Category::Array: {
            // The item must be a known class or enumeration, or the built-in string, int or
            // anyType; anything else, such as long, reaches fail.
            const auto item = analysis.byName.find(type.itemTypeName);
            const Type* itemType = item == analysis.byName.end() ? nullptr : &analysis.typeAt(item->second);
            if (itemType != nullptr && itemType->category == Category::Class) {
                shape.kind = "ObjectArray";
                shape.cppType = analysis.cppTypeOf(item->second);
                shape.form = MemberShape::Form::Array;
            } else if (itemType != nullptr && itemType->category == Category::Enumeration) {
                shape.kind = "EnumArray";
                shape.cppType = "std::vector<std::int32_t>";
            } else if (type.itemTypeName == "string") {
                shape.kind = "StringArray";
                shape.cppType = "std::vector<std::string>";
            } else if (type.itemTypeName == "int") {
                shape.kind = "IntArray";
                shape.cppType = "std::vector<std::int32_t>";
            } else if (type.itemTypeName == "anyType") {
                shape.kind = "VariantArray";
                shape.cppType = "std::vector<::zulka::soap::Variant>";
            } else {
                fail(type.line, "arrays of " + type.itemTypeName + " are not supported");
            }
            break;
        }
        }
        return shape;
    };

    for (const Type& type : module.types) {
        std::vector<MemberShape> shapes;
        if (type.category == Category::Array)
            typeShape(type.name, type.line);  // checks the item type
        std::set<std::string> memberNames;
        // Every C++ name a member makes (accessor, setter, storage, companions) must be unique in
        // its class and differ from what every data class has.
        std::map<std::string, std::string> cppNames = {
            {"classInfo", ""}, {"slot", ""}, {type.name, ""}, {type.elementClass, ""}};
        for (const Member& member : type.members) {
            if (!memberNames.insert(member.name).second)
                fail(member.line, "member " + member.name + " is listed twice");
            shapes.push_back(typeShape(member.typeName, member.line));
            const std::string cpp = cppMemberName(member.name);
            // Member Peso makes Peso, setPeso and Peso_. Flag 0x0001 adds Peso_Specified and
            // Peso_Specified_, and a nil flag adds Peso_Nil, setPesoNil and Peso_Nil_. So a
            // nillable string A clashes with a member named A_Nil.
            std::vector<std::string> made = {cpp, "set" + cpp, cpp + "_"};
            if ((member.flags & 0x0001) != 0)
                made.insert(made.end(), {cpp + "_Specified", cpp + "_Specified_"});
            if (hasNilFlag(analysis, member, shapes.back()))
                made.insert(made.end(), {cpp + "_Nil", "set" + cpp + "Nil", cpp + "_Nil_"});
            for (const std::string& name : made) {
                const auto [found, added] = cppNames.emplace(name, member.name);
                if (!added)
                    fail(member.line, "member " + member.name + " of " + type.name + " makes the C++ name " +
                                          name + (found->second.empty() ? ", which every data class has"
                                                                        : ", as member " + found->second + " does"));
            }
        }
        // One shape list per own type, in the order of module.types, each in member order.
        analysis.shapes.push_back(std::move(shapes));
    }

    std::set<std::string> interfaceNames;
    for (const Interface& declared : module.interfaces) {
        // An interface name must differ from the other interfaces and from every class and element
        // class name.
        if (!interfaceNames.insert(declared.name).second || classNames.count(declared.name) != 0)
            fail(declared.line, "the name " + declared.name + " is used twice");
        if (declared.document && !declared.httpMethod.empty())
            fail(declared.line, "an interface is either document/literal SOAP or an HTTP port");
        std::set<std::string> operationNames;
        std::vector<OperationShapes> operations;
        for (const Operation& operation : declared.operations) {
            if (!operationNames.insert(operation.name).second)
                fail(operation.line, "operation " + operation.name + " is listed twice");
            OperationShapes shapes;
            for (const Param& param : operation.params) {
                shapes.params.push_back(typeShape(param.typeName, param.line));
                const std::string& kind = shapes.params.back().kind;
                // HTTP port parameters must be inputs that can travel as text; objects, XML
                // documents, variants and arrays of objects or variants are refused.
                if (!declared.httpMethod.empty() &&
                    (kind == "Object" || kind == "ObjectArray" || kind == "XmlDocument" || kind == "Variant" ||
                     kind == "VariantArray" || param.direction != "In"))
                    fail(param.line, "parameter " + param.name + " of an HTTP port must be an input of text, "
                                     "a number, a date, an enumeration or an array of them");
            }
            // An operation without a result keeps a default MemberShape, with an empty kind and
            // type -1.
            if (operation.hasResult)
                shapes.result = typeShape(operation.result.typeName, operation.result.line);
            if (!declared.methodInfo)
                checkUnregisteredMethod(declared, operation, fail);
            operations.push_back(std::move(shapes));
        }
        // One list per interface, in the order of module.interfaces, each in operation order.
        analysis.operations.push_back(std::move(operations));
    }
    return analysis;
}

}  // namespace soapgen
