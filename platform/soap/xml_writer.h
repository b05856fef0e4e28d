#pragma once

#include "platform/soap/remotable.h"
#include "platform/soap/type_registry.h"
#include "platform/soap/value_ref.h"
#include "platform/soap/xml_builder.h"

#include <string>
#include <string_view>
#include <vector>

namespace zulka::soap {

// How the members of a data object are named: qualified by the namespace registered for the
// object's class (document/literal), or unqualified (RPC/encoded).
enum class MemberForm { Qualified, Unqualified };

// The lexical text of a scalar, a dateTime or a decimal as it travels (numbers, "true",
// enumeration literals, Base64). Throws SoapError for other kinds and for null holders.
std::string lexicalText(const ValueRef& value);

// Writes values as XML by their registrations: the XML names and namespaces of the classes,
// arrays and enumerations and the item names of array members.
class XmlWriter {
public:
    // typed: scalars carry xsi:type, as SOAP-encoded messages write them.
    explicit XmlWriter(const TRemotableTypeRegistry& types = remotableTypeRegistry(),
                       MemberForm form = MemberForm::Qualified, bool typed = false)
        : types_(types), form_(form), typed_(typed || form == MemberForm::Unqualified)
    {
    }

    // A data object as a document of its own, its root element named after the object's class
    // in the class's namespace.
    std::string writeDocument(const TRemotable& object) const;

    // Writes one value as element `name` in namespace `uri`. Object and array content takes the
    // namespaces registered for its types unless contentUri names another. A null object is
    // written as xsi:nil when flags allow it; otherwise it is an error.
    void writeValue(XmlBuilder& out, const ValueRef& value, std::string_view uri,
                    std::string_view name, std::uint16_t flags, std::string_view itemName = {},
                    std::string_view contentUri = {}) const;
    // Adds to uris each namespace the value's content will use, so that they can all be declared
    // once on an enclosing element instead of on every object.
    void collectNamespaces(const ValueRef& value, std::string_view contentUri,
                           std::vector<std::string_view>& uris) const;
    // The members of a data object, in declaration order, optional ones only when specified.
    void writeMembers(XmlBuilder& out, const TRemotable& object,
                      std::string_view contentUri = {}) const;

private:
    void collectObject(const TRemotable& object, std::string_view contentUri,
                       std::vector<std::string_view>& uris) const;
    void writeArrayItems(XmlBuilder& out, const ValueRef& value, std::string_view itemUri,
                         std::string_view itemName) const;
    void writeScalarText(XmlBuilder& out, const ValueRef& value) const;
    void typeAttribute(XmlBuilder& out, MemberKind kind) const;

    const TRemotableTypeRegistry& types_;
    MemberForm form_;
    bool typed_;
    mutable std::size_t lastSize_ = 4096;  // reserves about what the previous document took
};

}  // namespace zulka::soap
