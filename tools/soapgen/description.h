#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace soapgen {

// What a contract description declares, as read from its text.

enum class Category { Class, Enumeration, Array, Bytes };

struct Namespace {
    std::string role;  // datacontract, arrays, message or service
    std::string path;  // the dotted name (datacontract) or the service's name (service)
};

struct Member {
    std::string name;
    std::string typeName;
    std::uint16_t flags = 0;
    std::string itemName;  // overrides the item type's XML name for an array member
    bool noItemName = false;  // `item=none`: no item name is registered for the array member
    bool optionalityGiven = false;  // `required` or `optional` stated on the member's line
    bool inlineDocument = false;  // `inline`: an xml member without an element of its own
    int line = 0;
};

struct Type {
    Category category = Category::Class;
    std::string name;
    std::string xmlName;
    std::string elementClass;  // empty: none
    std::size_t ns = 0;
    std::vector<Member> members;
    std::vector<std::string> literals;
    std::string itemTypeName;
    std::string twinOf;  // `same-as Other`: a second type of Other's XML name and namespace
    bool encoded = false;  // `encoded`: an array described as a SOAP-encoded array (soapenc:Array)
    int line = 0;
};

struct Param {
    std::string name;
    std::string typeName;
    std::uint16_t flags = 0;
    std::string direction = "In";  // In, InOut or Out
    std::string nsRole;             // empty: the content takes its type's own namespace
    std::string nsPath;
    std::string itemName;
    // A result's `method=`: the result flags of the method record, when they differ from the
    // flags of the result element's own record.
    std::uint16_t methodFlags = 0;
    bool methodFlagsGiven = false;
    int line = 0;
};

struct Operation {
    std::string name;
    std::vector<Param> params;
    bool hasResult = false;
    Param result;  // result.name is the return element's name
    int line = 0;
};

struct Interface {
    std::string name;
    std::string guid;
    std::size_t ns = 0;
    std::string encoding = "utf-8";
    std::string action;  // "{namespace}" stands for the interface's namespace URI
    bool document = false;
    bool methodInfo = true;  // false: `no-method-info`, nothing registered per operation
    std::string httpMethod;  // "GET" or "POST" for a plain HTTP port; empty for SOAP
    std::vector<Operation> operations;
    int line = 0;
};

struct Module {
    std::string name;
    std::vector<Module> imports;  // modules whose types this one uses
    std::map<std::string, std::string> uris;  // role (or "service:<name>") -> default URI
    std::vector<Namespace> namespaces;
    std::vector<Type> types;
    std::vector<Interface> interfaces;
    std::uint16_t defaultFlags = 0;
    bool nillableReferences = false;
    // `defaults optional-references`: strings, variants, documents, objects and arrays are
    // optional unless their line says otherwise; numbers, booleans, dates, decimals and
    // enumerations are required.
    bool optionalReferences = false;
};

// Reads a description; throws std::runtime_error naming the file and line of the first fault.
Module parseDescription(const std::string& path);

}  // namespace soapgen
