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
    int line = 0;
};

struct Module {
    std::string name;
    std::map<std::string, std::string> uris;  // role (or "service:<name>") -> default URI
    std::vector<Namespace> namespaces;
    std::vector<Type> types;
    std::uint16_t defaultFlags = 0;
    bool nillableReferences = false;
};

// Reads a description; throws std::runtime_error naming the file and line of the first fault.
Module parseDescription(const std::string& path);

}  // namespace soapgen
