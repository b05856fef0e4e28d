/*
 * Generates the XML schemas of a module into one folder. emitSchemas gathers the module and,
 * breadth first, every module it imports, analysing each once, then has a fresh SchemaWriter
 * produce one file per namespace URI. A SchemaWriter walks that namespace's types across all
 * gathered modules, then the wrapper and result elements of the module's own interfaces, into a
 * body buffer. While doing so it records each foreign namespace it refers to under a generated
 * prefix and file location. Only then does write() emit the header, since the declarations and
 * imports depend on what the body used. If any module has encoded arrays, a local copy of the SOAP
 * encoding schema is written too, so every import resolves inside the folder.
 */
#include "xsd_emitter.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace soapgen {
namespace {

// When this URI is among the prefixes, write() also declares the wsdl prefix, which the arrayType
// attribute of encoded arrays uses.
constexpr const char* soapEncodingUri = "http://schemas.xmlsoap.org/soap/encoding/";
constexpr const char* encodingSchemaFile = "soap-encoding.xsd";

// What encoded arrays refer to of the SOAP 1.1 encoding schema, so that the schemas load without
// the network.
constexpr const char* encodingSchema = R"(<?xml version="1.0" encoding="utf-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:tns="http://schemas.xmlsoap.org/soap/encoding/" targetNamespace="http://schemas.xmlsoap.org/soap/encoding/">
  <xs:attribute name="arrayType" type="xs:string"/>
  <xs:attribute name="offset" type="xs:string"/>
  <xs:complexType name="Array">
    <xs:sequence>
      <xs:any namespace="##any" minOccurs="0" maxOccurs="unbounded" processContents="lax"/>
    </xs:sequence>
    <xs:attribute name="id" type="xs:ID"/>
    <xs:attribute name="href" type="xs:anyURI"/>
    <xs:attribute ref="tns:arrayType"/>
    <xs:attribute ref="tns:offset"/>
    <xs:anyAttribute namespace="##other" processContents="lax"/>
  </xs:complexType>
</xs:schema>
)";


// The content of an embedded XML document: any elements, checked where their schemas are known.
std::string anyContent(const std::string& indent)
{
    // indent is put before every line so the fragment nests at the caller's depth; the caller
    // writes the opening element before it and the closing tag after it.
    return indent + "<xs:complexType>\n" + indent + "  <xs:sequence>\n" + indent +
           "    <xs:any minOccurs=\"0\" maxOccurs=\"unbounded\" processContents=\"lax\"/>\n" + indent +
           "  </xs:sequence>\n" + indent + "</xs:complexType>\n";
}

// Produces the text of one schema for namespace uri_. prefixes_ and locations_ only grow while
// writing, so each instance serves one call of write().
class SchemaWriter {
public:
    // `modules`: the module's analysis first, then those of every module it imports; the schema
    // holds the types of the namespace from all of them.
    SchemaWriter(const std::vector<const Analysis*>& modules, const std::string& uri)
        : analysis_(*modules.front()), module_(*analysis_.module), modules_(modules), uri_(uri)
    {
    }

    // The body is built before the header because the xmlns declarations and xs:import lines come
    // from prefixes_, which typeName and writeEncodedArray fill only while the body is written.
    std::string write()
    {
        std::ostringstream body;
        std::set<std::string> written;
        for (const Analysis* owner : modules_) {
            for (std::size_t t = 0; t < owner->module->types.size(); ++t) {
                const Type& type = owner->module->types[t];
                // A type declared the same as another is described by that one's definition.
                if (owner->uris[type.ns] != uri_ || !type.twinOf.empty())
                    continue;
                // A repeated xmlName throws rather than being skipped, whether the two types come
                // from the same module or from different ones.
                if (!written.insert(type.xmlName).second)
                    throw std::runtime_error("two types are named " + type.xmlName + " in namespace " + uri_ +
                                             ", one of them in an imported module");
                writeType(body, *owner, t);
            }
        }
        // Shared across all interfaces, so two HTTP operations whose results map to the same
        // element name declare it once.
        std::set<std::string> resultElements;
        for (std::size_t i = 0; i < module_.interfaces.size(); ++i) {
            const Interface& declared = module_.interfaces[i];
            // Interfaces come only from the module itself, not from its imports; the index i also
            // selects the matching entry of analysis_.operations.
            if (analysis_.uris[declared.ns] != uri_)
                continue;
            if (declared.document)
                writeWrappers(body, declared, analysis_.operations[i]);
            // Document style and an HTTP method are checked independently, so one interface may
            // get both wrappers and result elements.
            if (!declared.httpMethod.empty())
                writeResultElements(body, declared, analysis_.operations[i], resultElements);
        }
        std::ostringstream out;
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:tns=\"" << xmlEscaped(uri_)
            << "\"";
        // prefixes_ is a std::map, so declarations and imports come out sorted by URI, while the
        // prefix numbers follow the order of first use.
        for (const auto& [uri, prefix] : prefixes_)
            out << " xmlns:" << prefix << "=\"" << xmlEscaped(uri) << "\"";
        if (prefixes_.count(soapEncodingUri) != 0)
            out << " xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\"";
        out << " targetNamespace=\"" << xmlEscaped(uri_) << "\" elementFormDefault=\"qualified\">\n";
        for (const auto& [uri, prefix] : prefixes_)
            out << "  <xs:import namespace=\"" << xmlEscaped(uri) << "\" schemaLocation=\""
                << locations_[uri] << "\"/>\n";
        out << body.str() << "</xs:schema>\n";
        return out.str();
    }

private:
    // Shorthand for types of the module itself, which wrapper and result shapes index into.
    std::string typeName(int index) { return typeName(analysis_, index); }

    // The prefixed name of a type of `owner` (an index into its types), importing its namespace's
    // schema, which lies in the same folder.
    std::string typeName(const Analysis& owner, int index)
    {
        const TypeRef& ref = owner.types[static_cast<std::size_t>(index)];
        if (ref.uri == uri_)
            return "tns:" + ref.type->xmlName;
        auto found = prefixes_.find(ref.uri);
        if (found == prefixes_.end()) {
            // Prefixes are numbered by first reference: the first foreign namespace gets q1 and
            // the next q2. soapenc also counts toward the size, so a namespace first referenced
            // after an encoded array was written gets a number one higher.
            found = prefixes_.emplace(ref.uri, "q" + std::to_string(prefixes_.size() + 1)).first;
            // The file name comes from schemaFileOf, the same function emitSchemas uses to name
            // its files, so the import points at a sibling file in the folder.
            locations_[ref.uri] = schemaFileOf(*ref.ns);
        }
        return found->second + ":" + ref.type->xmlName;
    }

    std::string itemTypeName(const Analysis& owner, const Type& array)
    {
        // The item type is looked up by name among owner's types. A name not found there is taken
        // as a built-in XML Schema type, so "string" gives "xs:string".
        const auto found = owner.byName.find(array.itemTypeName);
        if (found != owner.byName.end())
            return typeName(owner, found->second);
        return "xs:" + array.itemTypeName;
    }

    void writeType(std::ostream& out, const Analysis& owner, std::size_t index)
    {
        const Type& type = owner.module->types[index];
        switch (type.category) {
        case Category::Enumeration:
            out << "  <xs:simpleType name=\"" << type.xmlName << "\">\n    <xs:restriction base=\"xs:string\">\n";
            for (const auto& literal : type.literals)
                out << "      <xs:enumeration value=\"" << xmlEscaped(literal) << "\"/>\n";
            out << "    </xs:restriction>\n  </xs:simpleType>\n";
            break;
        case Category::Bytes:
            out << "  <xs:simpleType name=\"" << type.xmlName
                << "\">\n    <xs:restriction base=\"xs:base64Binary\"/>\n  </xs:simpleType>\n";
            break;
        case Category::Array: {
            if (type.encoded) {
                writeEncodedArray(out, owner, type);
                break;
            }
            const auto item = owner.byName.find(type.itemTypeName);
            // Built-in item types are nillable unless named int, and declared item types only when
            // they are classes. An array of int or of an enumeration therefore gets plain items,
            // while an array of string or of a class allows nil items.
            const bool nillable = item == owner.byName.end()
                                      ? type.itemTypeName != "int"
                                      : owner.typeAt(item->second).category == Category::Class;
            // Besides the complex type, a global nillable element of the same name is declared so
            // the array can stand as a document root.
            out << "  <xs:complexType name=\"" << type.xmlName << "\">\n    <xs:sequence>\n"
                << "      <xs:element minOccurs=\"0\" maxOccurs=\"unbounded\" name=\""
                << itemNameOf(owner, type) << "\"" << (nillable ? " nillable=\"true\"" : "")
                << " type=\"" << itemTypeName(owner, type) << "\"/>\n    </xs:sequence>\n  </xs:complexType>\n"
                << "  <xs:element name=\"" << type.xmlName << "\" nillable=\"true\" type=\"tns:" << type.xmlName
                << "\"/>\n";
            break;
        }
        case Category::Class:
            out << "  <xs:complexType name=\"" << type.xmlName << "\">\n    <xs:sequence>\n";
            // owner.shapes[index] holds one shape per member, in member order.
            for (std::size_t m = 0; m < type.members.size(); ++m)
                writeMember(out, owner, type.members[m], owner.shapes[index][m]);
            out << "    </xs:sequence>\n  </xs:complexType>\n";
            // Only classes with an elementClass get a global element; other classes are usable
            // only as the types of members and parameters.
            if (!type.elementClass.empty())
                out << "  <xs:element name=\"" << type.xmlName << "\" nillable=\"true\" type=\"tns:"
                    << type.xmlName << "\"/>\n";
            break;
        }
    }

    // A SOAP-encoded array, as RPC/encoded services describe theirs: soapenc:Array restricted to
    // the item type. Its items may take any name; arrayType gives their type and count.
    void writeEncodedArray(std::ostream& out, const Analysis& owner, const Type& type)
    {
        // Registering soapenc here makes write() import it from the local file and declare the
        // wsdl prefix. emplace keeps an existing prefix, so several encoded arrays share one
        // entry.
        prefixes_.emplace(soapEncodingUri, "soapenc");
        locations_[soapEncodingUri] = encodingSchemaFile;
        out << "  <xs:complexType name=\"" << type.xmlName << "\">\n    <xs:complexContent>\n"
            << "      <xs:restriction base=\"soapenc:Array\">\n"
            << "        <xs:attribute ref=\"soapenc:arrayType\" wsdl:arrayType=\"" << itemTypeName(owner, type) << "[]\"/>\n"
            << "      </xs:restriction>\n    </xs:complexContent>\n  </xs:complexType>\n";
    }

    // The request and response elements of a document/literal wrapped interface: one element
    // per operation holding its input parameters, and one named after it plus "Response"
    // holding the result and the output parameters.
    void writeWrappers(std::ostream& out, const Interface& declared, const std::vector<OperationShapes>& shapes)
    {
        // shapes runs parallel to declared.operations, and each shapes[o].params runs parallel to
        // that operation's params.
        for (std::size_t o = 0; o < declared.operations.size(); ++o) {
            const Operation& operation = declared.operations[o];
            for (const bool response : {false, true}) {
                out << "  <xs:element name=\"" << operation.name << (response ? "Response" : "")
                    << "\">\n    <xs:complexType>\n      <xs:sequence>\n";
                if (response && operation.hasResult)
                    writeParam(out, operation.result, shapes[o].result);
                for (std::size_t p = 0; p < operation.params.size(); ++p) {
                    const Param& param = operation.params[p];
                    // The request takes every parameter that is not Out, and the response takes
                    // Out plus InOut, so InOut appears in both. With In a, Out b and InOut c, the
                    // request holds (a, c) and the response holds (result, b, c).
                    if ((param.direction != "Out") != response || param.direction == "InOut")
                        writeParam(out, param, shapes[o].params[p]);
                }
                out << "      </xs:sequence>\n    </xs:complexType>\n  </xs:element>\n";
            }
        }
    }

    // The answers of an HTTP port: the result as a document of its own, its root named after the
    // result's type in the service's namespace.
    void writeResultElements(std::ostream& out, const Interface& declared, const std::vector<OperationShapes>& shapes,
                             std::set<std::string>& written)
    {
        for (std::size_t o = 0; o < declared.operations.size(); ++o) {
            if (!declared.operations[o].hasResult)
                continue;
            const MemberShape& shape = shapes[o].result;
            const std::string name = resultElementOf(analysis_, shape);
            // A result typed by one of this namespace's own non-enumeration types is skipped, as
            // is a name already written for an earlier operation or interface.
            const bool ownClassElement = shape.type >= 0 && analysis_.types[static_cast<std::size_t>(shape.type)].uri == uri_ &&
                                         analysis_.typeAt(shape.type).category != Category::Enumeration;
            if (ownClassElement || !written.insert(name).second)
                continue;
            out << "  <xs:element name=\"" << name << "\" nillable=\"true\" type=\""
                << (shape.type >= 0 ? typeName(shape.type) : shape.xsdType) << "\"/>\n";
        }
    }

    void writeParam(std::ostream& out, const Param& param, const MemberShape& shape)
    {
        // Parameters are always optional; flag bit 0x0004 makes them nillable, the same bit
        // writeMember reads.
        out << "        <xs:element minOccurs=\"0\" name=\"" << param.name << "\""
            << ((param.flags & 0x0004) != 0 ? " nillable=\"true\"" : "");
        // An XmlDocument parameter embeds an arbitrary document as an anonymous type instead of
        // naming one.
        if (shape.kind == "XmlDocument")
            out << ">\n" << anyContent("          ") << "        </xs:element>\n";
        else
            out << " type=\"" << (shape.type >= 0 ? typeName(shape.type) : shape.xsdType) << "\"/>\n";
    }

    void writeMember(std::ostream& out, const Analysis& owner, const Member& member, const MemberShape& shape)
    {
        // Of the flags effectiveFlags gives, bit 0x0001 makes the element optional and bit 0x0004
        // makes it nillable.
        const std::uint16_t flags = effectiveFlags(owner, member, shape);
        if (member.inlineDocument) {
            // Its elements stand in the object itself, in namespaces of their own.
            out << "      <xs:any namespace=\"##other\" processContents=\"lax\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>\n";
            // Returning before the name is written means an inline document adds no named element
            // for the member.
            return;
        }
        out << "      <xs:element" << ((flags & 0x0001) != 0 ? " minOccurs=\"0\"" : "") << " name=\""
            << member.name << "\"" << ((flags & 0x0004) != 0 ? " nillable=\"true\"" : "");
        if (shape.kind == "XmlDocument") {
            out << ">\n" << anyContent("        ") << "      </xs:element>\n";
            return;
        }
        // Unlike writeParam, this uses owner here, because a member's shape indexes the types of
        // the module that declares it, which may be an imported one.
        out << " type=\"" << (shape.type >= 0 ? typeName(owner, shape.type) : shape.xsdType) << "\"/>\n";
    }

    const Analysis& analysis_;
    const Module& module_;
    // A reference to the caller's vector, which must outlive the writer; emitSchemas keeps it
    // alive across every write.
    const std::vector<const Analysis*>& modules_;
    std::string uri_;
    // Maps each foreign namespace URI to its prefix, filled as references are written.
    std::map<std::string, std::string> prefixes_;
    // Maps each URI to the schema file that is imported for it.
    std::map<std::string, std::string> locations_;
};

}  // namespace

void emitSchemas(const Analysis& analysis, const std::string& folder)
{
    // The folder stands on its own: one schema for every namespace the module reaches, holding
    // that namespace's types of this module and of every module it imports, and importing the
    // others from the same folder.
    std::vector<Analysis> imported;
    // seen starts with the module itself, so an import that leads back to it is not analysed a
    // second time.
    std::set<const Module*> seen = {analysis.module};
    std::vector<const Module*> pending;
    for (const Module& module : analysis.module->imports)
        pending.push_back(&module);
    // Breadth first: the front is taken each time, so direct imports come before their own
    // imports, and a module reached twice is analysed only once.
    while (!pending.empty()) {
        const Module* module = pending.front();
        pending.erase(pending.begin());
        if (!seen.insert(module).second)
            continue;
        imported.push_back(analyse(*module));
        for (const Module& further : module->imports)
            pending.push_back(&further);
    }
    // Pointers into imported are taken only after it is complete, so its growth cannot leave them
    // dangling.
    std::vector<const Analysis*> modules = {&analysis};
    for (const Analysis& each : imported)
        modules.push_back(&each);

    const auto encoded = [](const Analysis* each) {
        const auto& types = each->module->types;
        return std::any_of(types.begin(), types.end(), [](const Type& type) { return type.encoded; });
    };
    // One copy of the encoding schema is written when a type of any gathered module is encoded.
    if (std::any_of(modules.begin(), modules.end(), encoded)) {
        std::ofstream encoding(folder + "/" + encodingSchemaFile, std::ios::binary | std::ios::trunc);
        encoding << encodingSchema;
        if (!encoding)
            throw std::runtime_error(std::string("cannot write ") + folder + "/" + encodingSchemaFile);
    }
    std::set<std::string> done;
    const auto write = [&](const Namespace& ns, const std::string& uri) {
        // The first namespace reaching a URI decides its file name; a later one with the same URI
        // is skipped.
        if (!done.insert(uri).second)
            return;
        const std::string path = folder + "/" + schemaFileOf(ns);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // A fresh writer per file, so prefixes and imports do not carry over from one schema to
        // the next.
        out << SchemaWriter(modules, uri).write();
        if (!out)
            throw std::runtime_error("cannot write " + path);
    };
    for (std::size_t ns = 0; ns < analysis.module->namespaces.size(); ++ns)
        write(analysis.module->namespaces[ns], analysis.uris[ns]);
    // After the module's own namespaces come those its type references reach, so each of these has
    // its file in the folder.
    for (const TypeRef& ref : analysis.types)
        write(*ref.ns, ref.uri);
}

}  // namespace soapgen
