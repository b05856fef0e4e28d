#include "platform/soap/xml_reader.h"

#include "platform/soap/base64.h"
#include "platform/soap/date_time.h"
#include "platform/soap/decimal.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/xml_text.h"
#include "platform/soap/variant.h"
#include "platform/soap/xml_document_holder.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

namespace zulka::soap {
namespace {

// Deeper nesting than any contract needs is refused rather than followed down the stack.
constexpr unsigned maxDepth = 200;

std::string_view prefixOf(std::string_view qualified)
{
    const auto colon = qualified.find(':');
    return colon == std::string_view::npos ? std::string_view{} : qualified.substr(0, colon);
}

std::string_view localOf(std::string_view qualified)
{
    const auto colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

std::string_view resolvePrefix(std::string_view prefix, const NamespaceScope* scope)
{
    if (prefix == "xml")
        return "http://www.w3.org/XML/1998/namespace";
    for (; scope != nullptr; scope = scope->parent) {
        for (const auto& attribute : scope->node.attributes()) {
            const std::string_view name = attribute.name();
            if (name.size() < 5 || name.compare(0, 5, "xmlns") != 0)
                continue;
            if ((prefix.empty() && name.size() == 5) ||
                (name.size() == 6 + prefix.size() && name[5] == ':' && name.substr(6) == prefix))
                return attribute.value();
        }
    }
    if (!prefix.empty())
        throw SoapError("namespace prefix " + std::string(prefix) + " is not declared");
    return {};
}

template <class Number>
Number parseNumber(std::string_view text, std::string_view element)
{
    text = trimmedXmlText(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        throw SoapError("element " + std::string(element) + " does not hold a valid number");
    return number;
}

double parseDouble(std::string_view text, std::string_view element)
{
    const auto value = trimmedXmlText(text);
    if (value == "INF" || value == "+INF")
        return std::numeric_limits<double>::infinity();
    if (value == "-INF")
        return -std::numeric_limits<double>::infinity();
    if (value == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    return parseNumber<double>(value, element);
}

bool parseBoolean(std::string_view text, std::string_view element)
{
    const auto value = trimmedXmlText(text);
    if (value == "true" || value == "1")
        return true;
    if (value == "false" || value == "0")
        return false;
    throw SoapError("element " + std::string(element) + " does not hold a boolean");
}

std::int32_t parseEnum(const TypeInfo* type, std::string_view text, std::string_view element)
{
    const auto value = trimmedXmlText(text);
    const auto& literals = static_cast<const EnumInfo*>(type)->literals;
    for (std::size_t i = 0; i < literals.size(); ++i) {
        if (literals[i] == value)
            return static_cast<std::int32_t>(i);
    }
    throw SoapError("element " + std::string(element) + " holds no value of enumeration " +
                    std::string(type->name));
}

Variant parseVariant(const XmlElement& element)
{
    if (element.isNil())
        return std::monostate{};
    std::string_view type;
    for (const auto& attribute : element.node.attributes()) {
        const std::string_view name = attribute.name();
        if (localOf(name) == "type" && prefixOf(name) != "" &&
            resolvePrefix(prefixOf(name), element.scope) == xsiNamespace) {
            const std::string_view value = attribute.value();
            if (resolvePrefix(prefixOf(value), element.scope) == xsdNamespace)
                type = localOf(value);
        }
    }
    std::string scratch;
    const std::string_view text = element.text(scratch);
    const std::string_view local = element.localName();
    if (type == "boolean")
        return parseBoolean(text, local);
    if (type == "int" || type == "long" || type == "short" || type == "byte" ||
        type == "unsignedByte" || type == "unsignedShort" || type == "unsignedInt")
        return parseNumber<std::int64_t>(text, local);
    if (type == "double" || type == "float")
        return parseDouble(text, local);
    return std::string(text);
}

}  // namespace

std::string_view XmlElement::localName() const noexcept
{
    return localOf(node.name());
}

std::string_view XmlElement::namespaceUri() const
{
    return resolvePrefix(prefixOf(node.name()), scope);
}

bool XmlElement::isNil() const
{
    for (const auto& attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        if (localOf(name) != "nil" || prefixOf(name).empty())
            continue;
        const std::string_view value = trimmedXmlText(attribute.value());
        if ((value == "true" || value == "1") &&
            resolvePrefix(prefixOf(name), scope) == xsiNamespace)
            return true;
    }
    return false;
}

std::string XmlElement::text() const
{
    std::string joined;
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            joined += child.value();
    }
    return joined;
}

std::string_view XmlElement::text(std::string& scratch) const
{
    const auto first = node.first_child();
    if (!first)
        return {};
    if (!first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return first.value();
    scratch = text();
    return scratch;
}

XmlElement XmlElement::child(pugi::xml_node childNode, NamespaceScope& storage) const
{
    if (!childNode.first_attribute())
        return {childNode, scope, depth + 1};
    storage = {scope, childNode};
    return {childNode, &storage, depth + 1};
}

void parseXml(pugi::xml_document& document, std::string_view text)
{
    const auto result = document.load_buffer(text.data(), text.size(),
                                             pugi::parse_default | pugi::parse_doctype,
                                             pugi::encoding_utf8);
    if (!result)
        throw SoapError(std::string("malformed XML: ") + result.description() + " at offset " +
                        std::to_string(result.offset));
    for (const auto& node : document.children()) {
        if (node.type() == pugi::node_doctype)
            throw SoapError("XML with a document type declaration is refused");
    }
    if (!document.document_element())
        throw SoapError("XML holds no element");
}

std::unique_ptr<TRemotable> XmlReader::readDocument(std::string_view text,
                                                    const ClassInfo& type) const
{
    pugi::xml_document document;
    parseXml(document, text);
    const NamespaceScope scope{nullptr, document.document_element()};
    const XmlElement root{document.document_element(), &scope, 0};
    const auto& registration = types_.get(type);
    if (root.localName() != registration.xmlName || root.namespaceUri() != registration.uri)
        throw SoapError("the document does not hold a " + registration.xmlName + " of " +
                        registration.uri);
    auto object = type.create();
    readMembers(root, *object);
    return object;
}

void XmlReader::readMembers(const XmlElement& element, TRemotable& object,
                            std::string_view contentUri) const
{
    if (element.depth > maxDepth)
        throw SoapError("XML nested too deeply");
    const ClassInfo* info = object.classInfo();
    const auto& registration = types_.get(*info);
    const std::string_view uri = contentUri.empty() ? std::string_view(registration.uri) : contentUri;
    const auto& members = info->members;
    std::size_t hint = 0;
    for (auto child = element.node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        NamespaceScope scope{nullptr, {}};
        const XmlElement member = element.child(child, scope);
        if (form_ == MemberForm::Qualified && member.namespaceUri() != uri)
            continue;
        const std::string_view name = member.localName();
        std::size_t index = members.size();
        for (std::size_t tried = 0; tried < members.size(); ++tried) {
            const std::size_t candidate = (hint + tried) % members.size();
            if (members[candidate].name == name) {
                index = candidate;
                break;
            }
        }
        if (index == members.size())
            continue;
        const MemberInfo& found = members[index];
        const MemberSlot slot = object.slot(index);
        const std::string_view itemName =
            index < registration.itemNames.size() ? registration.itemNames[index] : std::string_view{};
        readValue(member, {found.kind, found.type, slot.value}, itemName);
        if (slot.specified != nullptr)
            *slot.specified = true;
        hint = index + 1;
    }
}

void XmlReader::readObject(const XmlElement& element, OwnedStorage& target,
                           const ClassInfo& type, std::string_view contentUri) const
{
    auto object = type.create();
    readMembers(element, *object, contentUri);
    target.exchange(std::move(object));
}

void XmlReader::readValue(const XmlElement& element, const ValueRef& value,
                          std::string_view itemName, std::string_view contentUri) const
{
    const std::string_view name = element.localName();
    if (isObjectKind(value.kind)) {
        auto& target = *static_cast<OwnedStorage*>(value.storage);
        if (element.isNil()) {
            target.reset();
            return;
        }
        switch (value.kind) {
        case MemberKind::DateTime:
            target.exchange(DateTimeHolder::parse(element.text()));
            break;
        case MemberKind::Decimal:
            target.exchange(DecimalHolder::parse(element.text()));
            break;
        case MemberKind::XmlDocument: {
            auto holder = std::make_unique<XmlDocumentHolder>();
            for (const auto& child : element.node.children()) {
                auto copy = holder->document().append_copy(child);
                if (copy.type() != pugi::node_element)
                    continue;
                // Keep the declarations the copied nodes rely on from their old ancestors.
                for (auto* scope = element.scope; scope != nullptr; scope = scope->parent) {
                    for (const auto& attribute : scope->node.attributes()) {
                        const std::string_view attributeName = attribute.name();
                        if (attributeName.substr(0, 5) == "xmlns" && !copy.attribute(attribute.name()))
                            copy.append_attribute(attribute.name()) = attribute.value();
                    }
                }
            }
            target.exchange(std::move(holder));
            break;
        }
        default:
            readObject(element, target, *static_cast<const ClassInfo*>(value.type), contentUri);
            break;
        }
        return;
    }
    if (isArrayKind(value.kind)) {
        readArray(element, value, itemName, contentUri);
        return;
    }
    const bool nil = element.isNil();
    std::string scratch;
    const std::string_view text = nil ? std::string_view{} : element.text(scratch);
    void* storage = value.storage;
    switch (value.kind) {
    case MemberKind::String:
        static_cast<std::string*>(storage)->assign(text);
        break;
    case MemberKind::Int:
        *static_cast<std::int32_t*>(storage) = nil ? 0 : parseNumber<std::int32_t>(text, name);
        break;
    case MemberKind::Long:
        *static_cast<std::int64_t*>(storage) = nil ? 0 : parseNumber<std::int64_t>(text, name);
        break;
    case MemberKind::Short:
        *static_cast<std::int16_t*>(storage) = nil ? 0 : parseNumber<std::int16_t>(text, name);
        break;
    case MemberKind::UnsignedByte:
        *static_cast<std::uint8_t*>(storage) = nil ? 0 : parseNumber<std::uint8_t>(text, name);
        break;
    case MemberKind::Double:
        *static_cast<double*>(storage) = nil ? 0.0 : parseDouble(text, name);
        break;
    case MemberKind::Boolean:
        *static_cast<bool*>(storage) = nil ? false : parseBoolean(text, name);
        break;
    case MemberKind::Enumeration: {
        const std::int32_t index = nil ? 0 : parseEnum(value.type, text, name);
        std::memcpy(storage, &index, sizeof index);
        break;
    }
    case MemberKind::Variant:
        *static_cast<Variant*>(storage) = parseVariant(element);
        break;
    case MemberKind::Bytes:
        *static_cast<ByteArray*>(storage) = decodeBase64(text);
        break;
    default:
        break;
    }
}

void XmlReader::readArray(const XmlElement& element, const ValueRef& value,
                          std::string_view itemName, std::string_view contentUri) const
{
    if (value.type == nullptr || value.type->category != TypeCategory::Array)
        throw SoapError("array element " + std::string(element.localName()) + " has no array type");
    const auto* array = static_cast<const ArrayInfo*>(value.type);
    const std::string_view itemUri =
        contentUri.empty() ? std::string_view(types_.get(*array).uri) : contentUri;
    const std::string_view name = itemName.empty() ? array->itemName : itemName;
    for (auto child = element.node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        NamespaceScope scope{nullptr, {}};
        const XmlElement item = element.child(child, scope);
        // Encoded arrays name their items freely; literal ones as registered.
        if (form_ == MemberForm::Qualified && (item.localName() != name || item.namespaceUri() != itemUri))
            continue;
        switch (value.kind) {
        case MemberKind::ObjectArray: {
            auto& items = *static_cast<ObjectArrayStorage*>(value.storage);
            if (item.isNil()) {
                items.append(nullptr);
                break;
            }
            auto object = static_cast<const ClassInfo*>(array->itemType)->create();
            readMembers(item, *object);
            items.append(std::move(object));
            break;
        }
        case MemberKind::StringArray:
            static_cast<std::vector<std::string>*>(value.storage)->push_back(item.text());
            break;
        case MemberKind::IntArray: {
            std::string scratch;
            static_cast<std::vector<std::int32_t>*>(value.storage)
                ->push_back(parseNumber<std::int32_t>(item.text(scratch), name));
            break;
        }
        case MemberKind::EnumArray:
            static_cast<std::vector<std::int32_t>*>(value.storage)
                ->push_back(parseEnum(array->itemType, item.text(), name));
            break;
        case MemberKind::VariantArray:
            static_cast<std::vector<Variant>*>(value.storage)->push_back(parseVariant(item));
            break;
        default:
            break;
        }
    }
}

}  // namespace zulka::soap
