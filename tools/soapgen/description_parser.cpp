/*
 * Reads a contract description line by line into a Module: each line is split into words, an
 * unindented keyword line declares the module, defaults, an import, a namespace, a type or an
 * interface, and indented lines add members to the class, or operations and parameters to the
 * interface, declared just before. The last type, interface and namespace declared are the
 * parser's state, so order in the text matters: a type or interface joins the namespace selected
 * most recently. Imports are parsed recursively as whole modules, and `optional-references` is
 * applied only after the whole file is read.
 */
#include "description.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace soapgen {
namespace {

// Bits of the flags word set by applyFlag and the member and default handling; `required` clears
// the optional bit rather than setting a bit of its own.
constexpr std::uint16_t optionalFlag = 0x0001;
constexpr std::uint16_t nillableFlag = 0x0004;
constexpr std::uint16_t referenceFlag = 0x0080;

// Carries the file and line number so any helper can fail with a message of the form path:line:
// message; it holds the path by reference, so the path must outlive it.
class LineReader {
public:
    LineReader(const std::string& path, int line) : path_(path), line_(line) {}
    int line() const { return line_; }
    [[noreturn]] void fail(const std::string& message) const
    {
        throw std::runtime_error(path_ + ":" + std::to_string(line_) + ": " + message);
    }

private:
    const std::string& path_;
    int line_;
};

// Splits at spaces and tabs; a word that starts with a double quote runs to the next double quote
// and keeps both quotes and any spaces inside, so "a b" is one word, and a quote that is never
// closed fails the line.
std::vector<std::string> words(const std::string& line, const LineReader& at)
{
    std::vector<std::string> result;
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (line[pos] == ' ' || line[pos] == '\t') {
            ++pos;
        } else if (line[pos] == '"') {
            const auto close = line.find('"', pos + 1);
            if (close == std::string::npos)
                at.fail("unterminated quoted literal");
            result.push_back(line.substr(pos, close - pos + 1));
            pos = close + 1;
        } else {
            const auto end = line.find_first_of(" \t", pos);
            result.push_back(line.substr(pos, end == std::string::npos ? end : end - pos));
            pos = end == std::string::npos ? line.size() : end;
        }
    }
    return result;
}

// `Name [: XmlName]` at words[1..]; returns the index after it.
std::size_t readNames(const std::vector<std::string>& w, Type& type, const LineReader& at)
{
    // words[0] is the keyword, so a lone keyword has no name. Example: `class Order : OrderData
    // element X` gives name Order, XML name OrderData and returns 4, the index of `element`;
    // without `: XmlName` the XML name equals the name.
    if (w.size() < 2)
        at.fail(w[0] + " needs a name");
    type.name = w[1];
    type.xmlName = w[1];
    if (w.size() > 3 && w[2] == ":") {
        type.xmlName = w[3];
        return 4;
    }
    return 2;
}

std::string unquoted(const std::string& word, const LineReader& at)
{
    if (word.size() < 2 || word.front() != '"' || word.back() != '"')
        at.fail("expected a quoted text, found " + word);
    return word.substr(1, word.size() - 2);
}

// Applies a flag word (required, optional, nillable, reference); false for any other word.
bool applyFlag(const std::string& word, std::uint16_t& flags)
{
    // Later words win: with `optional required` the result is required, and `required` also undoes
    // an optional bit set by `defaults optional`.
    if (word == "required")
        flags &= static_cast<std::uint16_t>(~optionalFlag);
    else if (word == "optional")
        flags |= optionalFlag;
    else if (word == "nillable")
        flags |= nillableFlag;
    else if (word == "reference")
        flags |= referenceFlag;
    else
        return false;
    return true;
}

// `param name Type flags...` or `returns Type flags...` of an operation.
Param readParam(const std::vector<std::string>& w, std::size_t first, const LineReader& at, int line)
{
    // w[first] is the type and every later word must be a flag or a key=value option accepted
    // here, or the line fails.
    Param param;
    param.line = line;
    param.typeName = w[first];
    for (std::size_t i = first + 1; i < w.size(); ++i) {
        if (applyFlag(w[i], param.flags))
            continue;
        if (w[i] == "in" || w[i] == "inout" || w[i] == "out")
            param.direction = w[i] == "in" ? "In" : w[i] == "inout" ? "InOut" : "Out";
        else if (w[i].rfind("namespace=", 0) == 0) {
            // Splits at the first colon; without one the path stays empty, so namespace=message
            // gives role message and no path.
            const auto value = w[i].substr(10);
            const auto colon = value.find(':');
            param.nsRole = value.substr(0, colon);
            param.nsPath = colon == std::string::npos ? std::string() : value.substr(colon + 1);
        } else if (w[i].rfind("item=", 0) == 0)
            param.itemName = w[i].substr(5);
        else if (w[i].rfind("name=", 0) == 0)
            param.name = w[i].substr(5);
        else if (w[i].rfind("method=", 0) == 0) {
            // Flag words joined by '+': method=optional+nillable.
            param.methodFlagsGiven = true;
            // For method=optional+nillable (24 characters) the words run from 7 to the '+' at 15
            // and from 16 to the end, then start becomes 25 and the loop stops; a bare method= or
            // a trailing '+' yields an empty word, which fails.
            std::size_t start = 7;
            while (start <= w[i].size()) {
                const auto end = std::min(w[i].find('+', start), w[i].size());
                if (!applyFlag(w[i].substr(start, end - start), param.methodFlags))
                    at.fail("unknown flag in " + w[i]);
                start = end + 1;
            }
        } else
            at.fail("unknown parameter flag " + w[i]);
    }
    return param;
}

// `operation Name` opens an operation, and later `param` and `returns` lines attach to the most
// recent one, so either fails before the first operation.
void readInterfaceLine(const std::vector<std::string>& w, Interface& declared, const LineReader& at)
{
    const int line = at.line();
    if (w[0] == "operation") {
        if (w.size() != 2)
            at.fail("operation takes a name");
        Operation operation;
        operation.name = w[1];
        operation.line = line;
        declared.operations.push_back(operation);
        return;
    }
    if (declared.operations.empty())
        at.fail(w[0] + " before any operation");
    Operation& operation = declared.operations.back();
    if (w[0] == "param") {
        if (w.size() < 3)
            at.fail("expected: param name Type [flags]");
        Param param = readParam(w, 2, at, line);
        // Set after readParam, so a name= word on a param line is overwritten by the line's own
        // name.
        param.name = w[1];
        if (param.methodFlagsGiven)
            at.fail("method= belongs to the result, not to parameter " + param.name);
        operation.params.push_back(param);
    } else if (w[0] == "returns") {
        if (w.size() < 2 || operation.hasResult)
            at.fail("an operation returns one type");
        operation.result = readParam(w, 1, at, line);
        // Without name= the result element is named after the operation: operation GetOrder gives
        // GetOrderResult.
        if (operation.result.name.empty())
            operation.result.name = operation.name + "Result";
        operation.hasResult = true;
    } else {
        at.fail("expected operation, param or returns, found " + w[0]);
    }
}

// Searches the module's own types first, then each import in order, recursing into their imports;
// the first match wins, so a local type hides an imported one of the same name, and null means no
// match.
const Type* findType(const Module& module, const std::string& name)
{
    for (const Type& type : module.types) {
        if (type.name == name)
            return &type;
    }
    for (const Module& imported : module.imports) {
        if (const Type* found = findType(imported, name))
            return found;
    }
    return nullptr;
}

// Under `defaults optional-references`, members that hold text, a variant, a document, an object
// or an array are optional unless their line states otherwise; the others stay required.
void applyOptionalReferences(Module& module)
{
    for (Type& type : module.types) {
        for (Member& member : type.members) {
            if (member.optionalityGiven)
                continue;
            const std::string& name = member.typeName;
            const Type* declared = findType(module, name);
            // Besides the names string, anyType and xml, any declared class, array or bytes type
            // counts as a reference; enumerations and names findType does not find stay required.
            const bool reference = name == "string" || name == "anyType" || name == "xml" ||
                                   (declared != nullptr && declared->category != Category::Enumeration);
            if (reference)
                member.flags |= optionalFlag;
        }
    }
}

}  // namespace

// current and currentInterface point into module.types and module.interfaces; they are reset on
// each unindented line and set to back() right after a push, and indented lines only add to the
// pointee's own vectors, so a reallocating push_back never leaves them dangling while in use.
Module parseDescription(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    Module module;
    Type* current = nullptr;
    Interface* currentInterface = nullptr;
    std::size_t currentNamespace = 0;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const LineReader at(path, number);
        // A '#' starts a comment only when no double quote comes before it on the line, so `enum E
        // "a#b"` keeps its literal.
        if (const auto hash = line.find('#'); hash != std::string::npos && line.find('"') > hash)
            line.erase(hash);
        const auto w = words(line, at);
        if (w.empty())
            continue;
        const bool indented = line[0] == ' ' || line[0] == '\t';
        if (indented && currentInterface != nullptr) {
            readInterfaceLine(w, *currentInterface, at);
            continue;
        }
        if (indented) {
            if (current == nullptr || current->category != Category::Class)
                at.fail("a member line outside a class");
            Member member;
            member.name = w[0];
            member.line = number;
            if (w.size() < 2)
                at.fail("member " + w[0] + " needs a type");
            member.typeName = w[1];
            // Flags start from the defaults in force at this line, so a `defaults optional` placed
            // after a class does not reach the members above it.
            member.flags = module.defaultFlags;
            // A trailing '?' on the type, as in `note string?`, marks the member nillable and is
            // dropped from the type name.
            if (member.typeName.back() == '?') {
                member.typeName.pop_back();
                member.flags |= nillableFlag;
            }
            for (std::size_t i = 2; i < w.size(); ++i) {
                if (applyFlag(w[i], member.flags)) {
                    member.optionalityGiven = member.optionalityGiven || w[i] == "required" || w[i] == "optional";
                    continue;
                }
                if (w[i] == "item=none")
                    member.noItemName = true;
                else if (w[i].rfind("item=", 0) == 0)
                    member.itemName = w[i].substr(5);
                else if (w[i] == "inline")
                    member.inlineDocument = true;
                else
                    at.fail("unknown member flag " + w[i]);
            }
            if (member.inlineDocument && member.typeName != "xml")
                at.fail("only an xml member can be inline");
            current->members.push_back(member);
            continue;
        }
        // Any unindented line closes the class or interface being filled, so its member lines must
        // follow its header with no unindented line in between.
        current = nullptr;
        currentInterface = nullptr;
        const std::string& keyword = w[0];
        if (keyword == "module") {
            if (w.size() != 2)
                at.fail("module takes one name");
            module.name = w[1];
        } else if (keyword == "defaults") {
            for (std::size_t i = 1; i < w.size(); ++i) {
                if (w[i] == "optional")
                    module.defaultFlags |= optionalFlag;
                else if (w[i] == "nillable-references")
                    module.nillableReferences = true;
                else if (w[i] == "optional-references")
                    module.optionalReferences = true;
                else
                    at.fail("unknown default " + w[i]);
            }
        } else if (keyword == "import") {
            if (w.size() != 2)
                at.fail("import takes the path of a description");
            // The import path is relative to the importing file's folder; with no '/' in path,
            // find_last_of gives npos, npos + 1 is 0 and the folder is empty, so the working
            // directory is used.
            const auto folder = path.substr(0, path.find_last_of('/') + 1);
            module.imports.push_back(parseDescription(folder + w[1]));
        } else if (keyword == "interface") {
            if (module.namespaces.empty() || module.namespaces[currentNamespace].role != "service")
                at.fail("an interface belongs in a service namespace");
            if (w.size() < 3)
                at.fail("expected: interface Name {GUID} [encoding=...] [action=\"...\"] [document | http-get | http-post]");
            Interface declared;
            declared.name = w[1];
            declared.guid = w[2];
            declared.ns = currentNamespace;
            declared.line = number;
            for (std::size_t i = 3; i < w.size(); ++i) {
                if (w[i] == "document")
                    declared.document = true;
                else if (w[i] == "no-method-info")
                    declared.methodInfo = false;
                else if (w[i] == "http-get" || w[i] == "http-post")
                    declared.httpMethod = w[i] == "http-get" ? "GET" : "POST";
                else if (w[i].rfind("encoding=", 0) == 0)
                    declared.encoding = w[i].substr(9);
                else if (w[i].rfind("action=", 0) == 0)
                    declared.action = unquoted(w[i].substr(7), at);
                else
                    at.fail("unknown interface option " + w[i]);
            }
            module.interfaces.push_back(declared);
            currentInterface = &module.interfaces.back();
        } else if (keyword == "uri") {
            if (w.size() != 3)
                at.fail("uri takes a role and a URI");
            module.uris[w[1]] = w[2];
        } else if (keyword == "namespace") {
            if (w.size() < 2 || w.size() > 3)
                at.fail("namespace takes a role and a name");
            const Namespace ns{w[1], w.size() == 3 ? w[2] : std::string()};
            if (ns.role != "datacontract" && ns.role != "arrays" && ns.role != "message" &&
                ns.role != "service")
                at.fail("unknown namespace role " + ns.role);
            if ((ns.role == "datacontract" || ns.role == "service") && ns.path.empty())
                at.fail("namespace " + ns.role + " needs a name");
            // Namespaces stay unique by role and path: declaring one again selects its existing
            // index instead of adding a copy, so later types share that index.
            std::size_t index = 0;
            while (index < module.namespaces.size() && (module.namespaces[index].role != ns.role ||
                                                        module.namespaces[index].path != ns.path))
                ++index;
            if (index == module.namespaces.size())
                module.namespaces.push_back(ns);
            currentNamespace = index;
        } else if (keyword == "class" || keyword == "enum" || keyword == "array" ||
                   keyword == "bytes") {
            if (module.namespaces.empty())
                at.fail(keyword + " before any namespace");
            Type type;
            type.ns = currentNamespace;
            type.line = number;
            std::size_t next = readNames(w, type, at);
            std::size_t end = w.size();
            // `same-as Other` must be the last two words; end is moved before them so the checks
            // below see only the rest.
            if (end >= next + 2 && w[end - 2] == "same-as") {
                if (keyword != "class" && keyword != "array")
                    at.fail("only a class or an array can be the same as another");
                type.twinOf = w[end - 1];
                end -= 2;
            }
            if (keyword == "class") {
                type.category = Category::Class;
                type.elementClass = type.xmlName;
                if (next < end) {
                    if (w[next] != "element" || next + 2 != end)
                        at.fail("expected: element <ClassName>");
                    type.elementClass = w[next + 1] == "none" ? std::string() : w[next + 1];
                }
                module.types.push_back(type);
                current = &module.types.back();
                continue;
            }
            if (keyword == "enum") {
                type.category = Category::Enumeration;
                for (; next < w.size(); ++next) {
                    if (w[next].size() < 2 || w[next].front() != '"')
                        at.fail("enumeration literals are quoted");
                    type.literals.push_back(w[next].substr(1, w[next].size() - 2));
                }
                if (type.literals.empty())
                    at.fail("enumeration without literals");
            } else if (keyword == "array") {
                type.category = Category::Array;
                // Example: `array Ints : ArrayOfInt of int encoded same-as Other` has nine words;
                // next is 4, same-as cuts end to 7, encoded cuts it to 6, and next + 2 == 6 with
                // w[4] == of gives item type int.
                if (end == next + 3 && w[end - 1] == "encoded") {
                    type.encoded = true;
                    --end;
                }
                if (next + 2 != end || w[next] != "of")
                    at.fail("expected: array Name [: XmlName] of ItemType");
                type.itemTypeName = w[next + 1];
            } else {
                type.category = Category::Bytes;
                if (next != w.size())
                    at.fail("bytes takes a name only");
            }
            module.types.push_back(type);
        } else {
            at.fail("unknown keyword " + keyword);
        }
    }
    if (module.name.empty())
        throw std::runtime_error(path + ": no module name");
    // Run only after every line is read, so members may name types declared further down; imported
    // modules were handled by their own call according to their own defaults.
    if (module.optionalReferences)
        applyOptionalReferences(module);
    return module;
}

}  // namespace soapgen
