#pragma once

#include "platform/soap/remotable.h"
#include "platform/soap/type_registry.h"
#include "platform/soap/value_ref.h"
#include "platform/soap/xml_writer.h"

#include <pugixml.hpp>

#include <memory>
#include <string_view>

namespace zulka::soap {

// The namespace declarations in force at an element: the element and its ancestors.
struct NamespaceScope {
    const NamespaceScope* parent;
    pugi::xml_node node;
};

// An element as the reader sees it: the node, its scope (which includes the node) and its depth.
struct XmlElement {
    pugi::xml_node node;
    const NamespaceScope* scope;
    unsigned depth = 0;

    std::string_view localName() const noexcept;
    // The URI the element's prefix is bound to; throws SoapError for an undeclared prefix.
    std::string_view namespaceUri() const;
    bool isNil() const;
    // The element's text: its text and CDATA children joined.
    std::string text() const;
    // The same without a copy when the element holds a single text node; scratch holds the
    // joined text otherwise.
    std::string_view text(std::string& scratch) const;

    // A child element of this one. Its scope is kept in storage only when the child carries
    // attributes (possibly declarations); otherwise lookups skip it.
    XmlElement child(pugi::xml_node node, NamespaceScope& storage) const;
};

// Parses XML without expanding entities or reading anything outside the text: a document type
// declaration is refused. Throws SoapError for malformed XML.
void parseXml(pugi::xml_document& document, std::string_view text);

// Reads values from XML by their registrations. Namespaces are matched by URI, never by prefix;
// elements that are unknown or in another namespace are ignored; members not found keep their
// initial value and a false companion; xsi:nil leaves an object member null with its companion
// set.
class XmlReader {
public:
    explicit XmlReader(const TRemotableTypeRegistry& types = remotableTypeRegistry(),
                       MemberForm form = MemberForm::Qualified)
        : types_(types), form_(form)
    {
    }

    // A document whose root element is a data object of the given class (by its registered XML
    // name and namespace).
    std::unique_ptr<TRemotable> readDocument(std::string_view text, const ClassInfo& type) const;

    void readValue(const XmlElement& element, const ValueRef& value,
                   std::string_view itemName = {}, std::string_view contentUri = {}) const;
    void readMembers(const XmlElement& element, TRemotable& object,
                     std::string_view contentUri = {}) const;

private:
    void readArray(const XmlElement& element, const ValueRef& value, std::string_view itemName,
                   std::string_view contentUri) const;
    void readObject(const XmlElement& element, OwnedStorage& target, const ClassInfo& type,
                    std::string_view contentUri) const;

    const TRemotableTypeRegistry& types_;
    MemberForm form_;
};

}  // namespace zulka::soap
