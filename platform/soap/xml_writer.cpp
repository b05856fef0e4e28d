/*
 * Serialises registered data objects into XML text. writeDocument makes two passes over the object
 * graph: collectObject and collectNamespaces first gather every namespace URI the output will
 * need, then writeMembers walks each member slot and hands it to writeValue, which splits into
 * object, array, variant and scalar paths. Scalar text comes from one template, appendScalarText,
 * so lexicalText (plain string) and writeScalarText (escaped builder) give the same lexical forms.
 * form_ decides whether child elements get a namespace, typed_ decides whether scalars carry
 * xsi:type, and lastSize_ carries the previous document's size into the next call.
 */
#include "platform/soap/xml_writer.h"

#include "platform/soap/base64.h"
#include "platform/soap/date_time.h"
#include "platform/soap/decimal.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/variant.h"
#include "platform/soap/xml_document_holder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace zulka::soap {
namespace {

// The nodes of an embedded document as they stand, without a declaration.
std::string markupOf(const XmlDocumentHolder& holder)
{
    std::string markup;
    // Adapts pugixml's writer interface so printed markup is appended straight into the result
    // string.
    struct Sink : pugi::xml_writer {
        std::string& target;
        explicit Sink(std::string& t) : target(t) {}
        void write(const void* data, size_t size) override { target.append(static_cast<const char*>(data), size); }
    } sink(markup);
    // Each top-level node is printed raw, with no indentation and no declaration, so the pieces
    // join into one run of markup that can be spliced into the enclosing element.
    for (const auto& node : holder.document())
        node.print(sink, "", pugi::format_raw | pugi::format_no_declaration);
    return markup;
}

// Where lexical text goes: an XML builder (escaped) or a plain string.
struct PlainText {
    // Has the same text() call as XmlBuilder, so the templates below accept either sink; here
    // nothing is escaped.
    std::string& target;
    void text(std::string_view value) { target += value; }
};

// std::to_chars gives the shortest form that reads back exactly for doubles (0.1 becomes "0.1")
// and plain digits for integers; 32 bytes is enough for any of these.
template <class Sink, class Number>
void appendNumber(Sink& out, Number number)
{
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.text(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// XML Schema spells the special values NaN, INF and -INF, which differs from what to_chars would
// print, so they are handled before it.
template <class Sink>
void appendDouble(Sink& out, double number)
{
    if (std::isnan(number))
        out.text("NaN");
    else if (std::isinf(number))
        out.text(number > 0 ? "INF" : "-INF");
    else
        appendNumber(out, number);
}

// The enumeration value is stored as a 32-bit index into the literal list. With three literals,
// index 2 returns the third literal, and -1 or 3 throws an error naming the value and the type.
std::string_view enumLiteral(const TypeInfo* type, const void* storage)
{
    std::int32_t index = 0;
    std::memcpy(&index, storage, sizeof index);
    const auto& literals = static_cast<const EnumInfo*>(type)->literals;
    if (index < 0 || static_cast<std::size_t>(index) >= literals.size())
        throw SoapError("value " + std::to_string(index) + " is outside enumeration " +
                        std::string(type->name));
    return literals[static_cast<std::size_t>(index)];
}

// The xsi:type of a scalar in an RPC/encoded message.
std::string_view xsdTypeOf(MemberKind kind)
{
    // Enumerations are sent as their literal, so they are typed as strings. Kinds with no entry
    // (objects, arrays, variants) give an empty name, and typeAttribute then writes nothing.
    switch (kind) {
    case MemberKind::String:
    case MemberKind::Enumeration: return "xsd:string";
    case MemberKind::Int: return "xsd:int";
    case MemberKind::Long: return "xsd:long";
    case MemberKind::Short: return "xsd:short";
    case MemberKind::UnsignedByte: return "xsd:unsignedByte";
    case MemberKind::Double: return "xsd:double";
    case MemberKind::Boolean: return "xsd:boolean";
    case MemberKind::DateTime: return "xsd:dateTime";
    case MemberKind::Decimal: return "xsd:decimal";
    case MemberKind::Bytes: return "xsd:base64Binary";
    default: return {};
    }
}

// Used for null members, nil slots, empty variants and null array items. The xsi prefix is
// declared on the root element by writeDocument.
void writeNil(XmlBuilder& out, std::string_view uri, std::string_view name)
{
    out.open(uri, name);
    out.attribute("xsi:nil", "true");
    out.close();
}

// An empty variant becomes a nil element. Otherwise each element declares the xs prefix itself, so
// its xsi:type value resolves wherever it appears. Unlike scalars, a variant always carries
// xsi:type, whatever typed_ says.
void writeVariant(XmlBuilder& out, const Variant& value, std::string_view uri,
                  std::string_view name)
{
    if (std::holds_alternative<std::monostate>(value)) {
        writeNil(out, uri, name);
        return;
    }
    out.open(uri, name);
    out.attribute("xmlns:xs", xsdNamespace);
    if (const auto* flag = std::get_if<bool>(&value)) {
        out.attribute("xsi:type", "xs:boolean");
        out.text(*flag ? "true" : "false");
    } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        out.attribute("xsi:type", "xs:long");
        appendNumber(out, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        out.attribute("xsi:type", "xs:double");
        appendDouble(out, *real);
    } else {
        out.attribute("xsi:type", "xs:string");
        out.text(std::get<std::string>(value));
    }
    out.close();
}

// Reads the storage as the type that value.kind names. DateTime, Decimal and every non-scalar kind
// reach the default branch and throw, so callers must deal with those kinds before calling.
template <class Sink>
void appendScalarText(Sink& out, const ValueRef& value)
{
    const void* storage = value.storage;
    switch (value.kind) {
    case MemberKind::String:
        out.text(*static_cast<const std::string*>(storage));
        break;
    case MemberKind::Int:
        appendNumber(out, *static_cast<const std::int32_t*>(storage));
        break;
    case MemberKind::Long:
        appendNumber(out, *static_cast<const std::int64_t*>(storage));
        break;
    case MemberKind::Short:
        appendNumber(out, *static_cast<const std::int16_t*>(storage));
        break;
    // The byte is widened so it prints as a number: 200 is written as "200".
    case MemberKind::UnsignedByte:
        appendNumber(out, static_cast<unsigned>(*static_cast<const std::uint8_t*>(storage)));
        break;
    case MemberKind::Double:
        appendDouble(out, *static_cast<const double*>(storage));
        break;
    case MemberKind::Boolean:
        out.text(*static_cast<const bool*>(storage) ? "true" : "false");
        break;
    case MemberKind::Enumeration:
        out.text(enumLiteral(value.type, storage));
        break;
    // Bytes are encoded to base64 in a temporary string first, then passed to the sink as one
    // piece of text.
    case MemberKind::Bytes: {
        std::string text;
        appendBase64(text, *static_cast<const ByteArray*>(storage));
        out.text(text);
        break;
    }
    default:
        throw SoapError("value kind cannot be written as text");
    }
}

}  // namespace

// DateTime and Decimal are held as owned objects rather than inline values, so they are read
// through OwnedStorage and their own toString. A null holder has no lexical form and throws. Every
// other kind goes through PlainText without escaping.
std::string lexicalText(const ValueRef& value)
{
    std::string text;
    if (value.kind == MemberKind::DateTime || value.kind == MemberKind::Decimal) {
        const TRemotable* holder = static_cast<const OwnedStorage*>(value.storage)->get();
        if (holder == nullptr)
            throw SoapError("a null value has no text");
        return value.kind == MemberKind::DateTime ? static_cast<const DateTimeHolder*>(holder)->toString()
                                                  : static_cast<const DecimalHolder*>(holder)->toString();
    }
    PlainText out{text};
    appendScalarText(out, value);
    return text;
}

// Same conversion as lexicalText, but escaped by the builder. DateTime and Decimal throw here;
// writeValue writes them itself.
void XmlWriter::writeScalarText(XmlBuilder& out, const ValueRef& value) const
{
    appendScalarText(out, value);
}

// Only objects with class information can be the root. All namespace URIs are gathered before
// anything is written, because they are passed to open for the root element, ahead of any of its
// content.
std::string XmlWriter::writeDocument(const TRemotable& object) const
{
    const ClassInfo* info = object.classInfo();
    if (info == nullptr)
        throw SoapError("only data objects can be written as documents");
    const auto& registration = types_.get(*info);
    std::vector<std::string_view> uris;
    collectObject(object, {}, uris);
    std::string text = R"(<?xml version="1.0" encoding="utf-8"?>)";
    // Sizing the buffer to the previous document keeps similar documents from growing the string
    // repeatedly.
    text.reserve(lastSize_);
    XmlBuilder out(text);
    out.open(registration.uri, registration.xmlName, uris);
    out.attribute("xmlns:xsi", xsiNamespace);
    writeMembers(out, object);
    out.close();
    lastSize_ = text.size();
    return text;
}

// Unqualified members carry no namespace, so there is nothing to collect. An array adds its own
// URI, or contentUri when one is given. Object arrays also add each non-null item's class URI.
// Other arrays add nothing beyond that.
void XmlWriter::collectNamespaces(const ValueRef& value, std::string_view contentUri,
                                  std::vector<std::string_view>& uris) const
{
    if (form_ == MemberForm::Unqualified)
        return;
    if (value.kind == MemberKind::Object) {
        if (const TRemotable* object = static_cast<const OwnedStorage*>(value.storage)->get())
            collectObject(*object, contentUri, uris);
        return;
    }
    if (!isArrayKind(value.kind) || value.type == nullptr)
        return;
    const std::string_view arrayUri =
        contentUri.empty() ? std::string_view(types_.get(*value.type).uri) : contentUri;
    if (std::find(uris.begin(), uris.end(), arrayUri) == uris.end())
        uris.push_back(arrayUri);
    if (value.kind != MemberKind::ObjectArray)
        return;
    const auto& items = *static_cast<const ObjectArrayStorage*>(value.storage);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (const TRemotable* item = items.at(i))
            collectObject(*item, {}, uris);
    }
}

// Holders without class information are skipped here, where writeMembers would throw. Each URI is
// kept once, in first-seen order.
void XmlWriter::collectObject(const TRemotable& object, std::string_view contentUri,
                              std::vector<std::string_view>& uris) const
{
    const ClassInfo* info = object.classInfo();
    if (info == nullptr)
        return;
    const std::string_view uri = contentUri.empty() ? std::string_view(types_.get(*info).uri) : contentUri;
    if (std::find(uris.begin(), uris.end(), uri) == uris.end())
        uris.push_back(uri);
    auto& readable = const_cast<TRemotable&>(object);  // slot() hands out storage, read here only
    for (std::size_t i = 0; i < info->members.size(); ++i) {
        const MemberInfo& member = info->members[i];
        // Only object and array members can bring in another namespace; scalars take the one
        // already in use.
        if (member.kind != MemberKind::Object && !isArrayKind(member.kind))
            continue;
        const MemberSlot slot = readable.slot(i);
        // Unspecified optional members are skipped exactly as writeMembers skips them, so no
        // namespace is declared for content that is never written.
        if (member.optional() && slot.specified != nullptr && !*slot.specified)
            continue;
        collectNamespaces({member.kind, member.type, slot.value}, {}, uris);
    }
}

void XmlWriter::writeMembers(XmlBuilder& out, const TRemotable& object,
                             std::string_view contentUri) const
{
    const ClassInfo* info = object.classInfo();
    if (info == nullptr)
        throw SoapError("a holder value cannot be written as a data object");
    const auto& registration = types_.get(*info);
    // Members carry no namespace when unqualified. Otherwise they use contentUri, if the caller
    // passed one, or else the class's registered URI.
    const std::string_view uri = form_ == MemberForm::Unqualified ? std::string_view{}
                                 : contentUri.empty()                ? registration.uri
                                                                     : contentUri;
    auto& writable = const_cast<TRemotable&>(object);  // slot() hands out storage, read here only
    for (std::size_t i = 0; i < info->members.size(); ++i) {
        const MemberInfo& member = info->members[i];
        const MemberSlot slot = writable.slot(i);
        // The checks run in order: unspecified members are left out entirely before nil is
        // considered, and a nil slot wins over the value.
        if (member.optional() && slot.specified != nullptr && !*slot.specified)
            continue;
        if (slot.nil != nullptr && *slot.nil) {
            writeNil(out, uri, member.name);
            continue;
        }
        // An inlined document has no wrapper element named after the member; its markup stands
        // directly among the siblings.
        if (member.inlined()) {
            const TRemotable* document = static_cast<const OwnedStorage*>(slot.value)->get();
            if (document == nullptr)
                throw SoapError("element " + std::string(member.name) + " is null but not nillable");
            out.raw(markupOf(*static_cast<const XmlDocumentHolder*>(document)));
            continue;
        }
        // itemNames is indexed by member position and may be shorter than the member list. An
        // empty name makes writeValue fall back to the array type's own itemName.
        const std::string_view itemName =
            i < registration.itemNames.size() ? registration.itemNames[i] : std::string_view{};
        writeValue(out, {member.kind, member.type, slot.value}, uri, member.name, member.flags,
                   itemName);
    }
}

// Object kinds are held through OwnedStorage. A null one becomes a nil element only when flags
// include mfNillable, and otherwise throws. A nested data object declares its child URI on its own
// element and passes it down, so its members are qualified with it.
void XmlWriter::writeValue(XmlBuilder& out, const ValueRef& value, std::string_view uri,
                           std::string_view name, std::uint16_t flags,
                           std::string_view itemName, std::string_view contentUri) const
{
    if (isObjectKind(value.kind)) {
        const TRemotable* object = static_cast<const OwnedStorage*>(value.storage)->get();
        if (object == nullptr) {
            if ((flags & mfNillable) == 0)
                throw SoapError("element " + std::string(name) + " is null but not nillable");
            writeNil(out, uri, name);
            return;
        }
        switch (value.kind) {
        case MemberKind::DateTime:
            out.open(uri, name);
            typeAttribute(out, value.kind);
            out.text(static_cast<const DateTimeHolder*>(object)->toString());
            break;
        case MemberKind::Decimal:
            out.open(uri, name);
            typeAttribute(out, value.kind);
            out.text(static_cast<const DecimalHolder*>(object)->toString());
            break;
        case MemberKind::XmlDocument:
            out.open(uri, name);
            out.raw(markupOf(*static_cast<const XmlDocumentHolder*>(object)));
            break;
        default: {
            const auto& registration = types_.get(*object->classInfo());
            const std::string_view childUri = form_ == MemberForm::Unqualified ? std::string_view{}
                                              : contentUri.empty()             ? std::string_view(registration.uri)
                                                                               : contentUri;
            out.open(uri, name, {childUri});
            writeMembers(out, *object, childUri);
            break;
        }
        }
        out.close();
        return;
    }
    // Array members need an ArrayInfo type both to name their items and to find their namespace.
    // The wrapper element declares the item URI, and each item is written inside it.
    if (isArrayKind(value.kind)) {
        if (value.type == nullptr || value.type->category != TypeCategory::Array)
            throw SoapError("array element " + std::string(name) + " has no array type");
        const auto* array = static_cast<const ArrayInfo*>(value.type);
        const std::string_view itemUri =
            form_ == MemberForm::Unqualified ? std::string_view{}
            : contentUri.empty()             ? std::string_view(types_.get(*array).uri)
                                             : contentUri;
        out.open(uri, name, {itemUri});
        writeArrayItems(out, value, itemUri, itemName.empty() ? array->itemName : itemName);
        out.close();
        return;
    }
    if (value.kind == MemberKind::Variant) {
        writeVariant(out, *static_cast<const Variant*>(value.storage), uri, name);
        return;
    }
    // Plain scalars: xsi:type is written only when typed_ is set, followed by the escaped lexical
    // text.
    out.open(uri, name);
    typeAttribute(out, value.kind);
    writeScalarText(out, value);
    out.close();
}

void XmlWriter::typeAttribute(XmlBuilder& out, MemberKind kind) const
{
    // For example, with typed_ set an Int member gets xsi:type="xsd:int", while a Variant kind
    // gets no attribute here.
    if (const auto type = xsdTypeOf(kind); typed_ && !type.empty())
        out.attribute("xsi:type", type);
}

// Object items use their own class's URI as content namespace, declared on each item element. A
// null item is written as nil whatever the member's flags say. Scalar items go back through
// writeValue with no flags, and enum items carry the array's itemType so their literal can be
// found. Array kinds not listed leave the wrapper empty.
void XmlWriter::writeArrayItems(XmlBuilder& out, const ValueRef& value, std::string_view itemUri,
                                std::string_view itemName) const
{
    const auto* array = static_cast<const ArrayInfo*>(value.type);
    switch (value.kind) {
    case MemberKind::ObjectArray: {
        const auto& items = *static_cast<const ObjectArrayStorage*>(value.storage);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const TRemotable* item = items.at(i);
            if (item == nullptr) {
                writeNil(out, itemUri, itemName);
                continue;
            }
            const std::string_view contentUri =
                form_ == MemberForm::Unqualified ? std::string_view{}
                                                 : std::string_view(types_.get(*item->classInfo()).uri);
            out.open(itemUri, itemName, {contentUri});
            writeMembers(out, *item);
            out.close();
        }
        break;
    }
    case MemberKind::StringArray:
        for (auto& item : *static_cast<std::vector<std::string>*>(value.storage))
            writeValue(out, {MemberKind::String, nullptr, &item}, itemUri, itemName, 0);
        break;
    case MemberKind::IntArray:
        for (auto& item : *static_cast<std::vector<std::int32_t>*>(value.storage))
            writeValue(out, {MemberKind::Int, nullptr, &item}, itemUri, itemName, 0);
        break;
    case MemberKind::EnumArray:
        for (auto& item : *static_cast<std::vector<std::int32_t>*>(value.storage))
            writeValue(out, {MemberKind::Enumeration, array->itemType, &item}, itemUri, itemName, 0);
        break;
    case MemberKind::VariantArray:
        for (auto& item : *static_cast<std::vector<Variant>*>(value.storage))
            writeVariant(out, item, itemUri, itemName);
        break;
    default:
        break;
    }
}


}  // namespace zulka::soap
