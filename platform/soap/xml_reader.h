#pragma once

#include "platform/soap/remotable.h"
#include "platform/soap/type_registry.h"
#include "platform/soap/value_ref.h"
#include "platform/soap/xml_tree.h"
#include "platform/soap/xml_writer.h"

#include <memory>
#include <string_view>
#include <unordered_map>

namespace zulka::soap {

// Reads values from parsed XML by their registrations. Namespaces are matched by URI, never by
// prefix; elements that are unknown or in another namespace are ignored, but an object none of
// whose members is in its registered namespace is an error, not an empty object. Members not
// found keep their initial value and a false companion. xsi:nil leaves an object member null
// and marks a nillable value member nil; nil on a member that is not nillable is an error.
// Values follow XML Schema's lexical forms exactly; errors name the element, never its content.
// The elements of a SOAP-encoded message that carry an id, for href="#id" references.
using EncodedReferences = std::unordered_map<std::string_view, const XmlNode*>;
// Collects every element with an id attribute under root.
EncodedReferences collectEncodedReferences(const XmlNode& root);

class XmlReader {
public:
    // references: for SOAP-encoded messages, the multi-reference values that elements with
    // href="#id" stand for; an element refers to a value elsewhere in the message.
    explicit XmlReader(const TRemotableTypeRegistry& types = remotableTypeRegistry(),
                       MemberForm form = MemberForm::Qualified,
                       const EncodedReferences* references = nullptr)
        : types_(types), form_(form), references_(references)
    {
    }

    // A document whose root element is a data object of the given class (by its registered XML
    // name and namespace).
    std::unique_ptr<TRemotable> readDocument(std::string_view text, const ClassInfo& type) const;

    // Reads one element into a value; nil, when given, receives whether the element was xsi:nil
    // (otherwise nil is refused for value kinds unless flags allow it).
    void readValue(const XmlNode& element, const ValueRef& value, std::string_view itemName = {},
                   std::string_view contentUri = {}, bool* nil = nullptr) const;
    void readMembers(const XmlNode& element, TRemotable& object,
                     std::string_view contentUri = {}) const;

private:
    void readArray(const XmlNode& element, const ValueRef& value, std::string_view itemName,
                   std::string_view contentUri) const;
    void readScalar(const XmlNode& element, const ValueRef& value) const;
    // The element an href refers to, or the element itself.
    const XmlNode& resolved(const XmlNode& element) const;

    const TRemotableTypeRegistry& types_;
    MemberForm form_;
    const EncodedReferences* references_;
    // Objects being read, one inside the other: references can make a cycle that the document's
    // nesting does not show.
    mutable unsigned objectDepth_ = 0;
};

}  // namespace zulka::soap
