#pragma once

#include "platform/soap/remotable.h"
#include "platform/soap/type_registry.h"
#include "platform/soap/value_ref.h"
#include "platform/soap/xml_tree.h"
#include "platform/soap/xml_writer.h"

#include <memory>
#include <string_view>

namespace zulka::soap {

// Reads values from parsed XML by their registrations. Namespaces are matched by URI, never by
// prefix; elements that are unknown or in another namespace are ignored, but an object none of
// whose members is in its registered namespace is an error, not an empty object. Members not
// found keep their initial value and a false companion. xsi:nil leaves an object member null
// and marks a nillable value member nil; nil on a member that is not nillable is an error.
// Values follow XML Schema's lexical forms exactly; errors name the element, never its content.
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

    const TRemotableTypeRegistry& types_;
    MemberForm form_;
};

}  // namespace zulka::soap
