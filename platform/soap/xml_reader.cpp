/*
 * Reads a parsed XmlTree into objects and values described by run-time type information.
 * readDocument checks the root against the class's registration and hands it to readMembers.
 * readMembers pairs child elements with members by local name and passes each one to readValue.
 * readValue handles nil and the holder kinds itself, recurses into readMembers for nested objects,
 * and sends arrays to readArray and everything else to readScalar. form_ chooses between
 * namespace-checked literal reading and encoded reading with free item names, offsets, positions
 * and declared lengths. references_, when set, lets href attributes stand for the elements that
 * collectEncodedReferences found. objectDepth_ bounds how deeply objects nest.
 */
#include "platform/soap/xml_reader.h"

#include "platform/soap/base64.h"
#include "platform/soap/date_time.h"
#include "platform/soap/decimal.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/variant.h"
#include "platform/soap/xml_document_holder.h"
#include "platform/soap/xml_text.h"
#include "platform/soap/xsd_lexical.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace zulka::soap {
namespace {

// Never returns, so helpers such as readEnum and readBytes can end with a call to it and need no
// return statement after it.
[[noreturn]] void invalid(const XmlNode& element, std::string_view what)
{
    throw SoapError("element " + std::string(element.localName) + " does not hold " + std::string(what));
}

// parseXsdInteger is given Number's own limits, so the accepted range matches the target, for
// example 0 to 255 for std::uint8_t.
template <class Number>
Number readInteger(const XmlNode& element, std::string_view text)
{
    std::int64_t value = 0;
    if (!parseXsdInteger(text, std::numeric_limits<Number>::min(), std::numeric_limits<Number>::max(), value))
        invalid(element, "a valid number");
    return static_cast<Number>(value);
}

double readDouble(const XmlNode& element, std::string_view text)
{
    double value = 0;
    if (!parseXsdDouble(text, value))
        invalid(element, "a valid number");
    return value;
}

bool readBoolean(const XmlNode& element, std::string_view text)
{
    bool value = false;
    if (!parseXsdBoolean(text, value))
        invalid(element, "a boolean");
    return value;
}

// Enumerations restrict xs:string, whose blanks are significant: the literal must match exactly.
std::int32_t readEnum(const XmlNode& element, const TypeInfo* type, std::string_view text)
{
    // The stored value is the literal's position. With literals Red and Green, Green gives 1,
    // while " Green" matches nothing and throws.
    const auto& literals = static_cast<const EnumInfo*>(type)->literals;
    for (std::size_t i = 0; i < literals.size(); ++i) {
        if (literals[i] == text)
            return static_cast<std::int32_t>(i);
    }
    invalid(element, "a value of enumeration " + std::string(type->name));
}

template <class Holder>
std::unique_ptr<Holder> readHolder(const XmlNode& element, std::string_view what)
{
    std::string scratch;
    // Any SoapError from reading or parsing the text is replaced by one that names the element and
    // what it should hold.
    try {
        return Holder::parse(element.text(scratch));
    } catch (const SoapError&) {
        invalid(element, what);
    }
}

ByteArray readBytes(const XmlNode& element, std::string_view text)
{
    try {
        return decodeBase64(text);
    } catch (const SoapError&) {
        invalid(element, "valid Base64 text");
    }
}

// xsd:int gives int, and a name without a colon is its own local part; prefixOf below gives xsd,
// or the empty prefix when there is no colon.
std::string_view localOf(std::string_view qualified)
{
    const auto colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

std::string_view prefixOf(std::string_view qualified)
{
    const auto colon = qualified.find(':');
    return colon == std::string_view::npos ? std::string_view{} : qualified.substr(0, colon);
}

Variant readVariant(const XmlNode& element)
{
    // Nil becomes std::monostate. xsi:type counts only when its prefix resolves to the XML Schema
    // namespace. An absent or other type keeps the text as a string, so xsd:int with an unbound
    // xsd gives the string "42", not a number.
    if (element.isNil())
        return std::monostate{};
    std::string_view type;
    if (const XmlAttribute* typeAttribute = element.attribute(xsiNamespace, "type")) {
        const std::string_view value = typeAttribute->value;
        if (element.lookupPrefix(prefixOf(value)) == xsdNamespace)
            type = localOf(value);
    }
    std::string scratch;
    const std::string_view text = element.text(scratch);
    // Every integer type is read into std::int64_t within that type's limits, and float is read as
    // double.
    if (type == "boolean")
        return readBoolean(element, text);
    if (type == "int" || type == "long" || type == "short" || type == "byte" ||
        type == "unsignedByte" || type == "unsignedShort" || type == "unsignedInt")
        return readInteger<std::int64_t>(element, text);
    if (type == "double" || type == "float")
        return readDouble(element, text);
    return std::string(text);
}

// The prefixes a subtree relies on from outside it: of its element and attribute names, and of
// attribute values that look like qualified names (a schema's type="xs:string"), unless an
// element of the subtree declares them itself. "" stands for the default namespace of
// unprefixed elements.
void collectPrefixes(const XmlNode& element, std::vector<std::string_view>& prefixes,
                     std::vector<std::string_view> declaredInside = {})
{
    // The first pass collects the prefixes this element declares: the empty prefix for xmlns and p
    // for xmlns:p. declaredInside is copied for each call, so a declaration covers this subtree
    // and not its siblings.
    for (const XmlAttribute* a = element.attributes; a != nullptr; a = a->next) {
        if (a->declaration) {
            const auto colon = a->qualifiedName.find(':');
            declaredInside.push_back(colon == std::string_view::npos ? std::string_view{}
                                                                     : a->qualifiedName.substr(colon + 1));
        }
    }
    const auto add = [&](std::string_view prefix) {
        if (std::find(declaredInside.begin(), declaredInside.end(), prefix) == declaredInside.end() &&
            std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end())
            prefixes.push_back(prefix);
    };
    // The element's own prefix counts even when it is empty, because it then relies on the default
    // namespace. Unprefixed attributes are in no namespace and add nothing.
    add(prefixOf(element.qualifiedName));
    for (const XmlAttribute* a = element.attributes; a != nullptr; a = a->next) {
        if (a->declaration)
            continue;
        if (const auto prefix = prefixOf(a->qualifiedName); !prefix.empty())
            add(prefix);
        // A value counts as a qualified name when a colon comes after its first character and
        // before any space or slash. So xs:string adds xs, and a b:c adds nothing.
        if (const auto colon = a->value.find(':'); colon != std::string_view::npos && colon > 0 &&
                                                    a->value.find_first_of(" /", 0) > colon)
            add(a->value.substr(0, colon));
    }
    for (const XmlNode* child = element.firstElement(); child != nullptr; child = child->nextElement())
        collectPrefixes(*child, prefixes, declaredInside);
}

// Copies a node into a document of its own. A top-level element declares the namespaces it
// uses from its old ancestors (scope and above), and only those, so that it means the same alone
// and a document read and written again stays the same.
void copyChildren(const XmlNode& from, pugi::xml_node to, bool top);

void copyNode(const XmlNode& node, const XmlNode& scope, pugi::xml_node to, bool top)
{
    // c_str needs a null-terminated copy of each view. Qualified names keep their prefixes, which
    // is why a top element must declare them.
    switch (node.type) {
    case XmlNodeType::Text:
        to.append_child(pugi::node_pcdata).set_value(std::string(node.value).c_str());
        break;
    case XmlNodeType::Comment:
        to.append_child(pugi::node_comment).set_value(std::string(node.value).c_str());
        break;
    case XmlNodeType::ProcessingInstruction: {
        auto instruction = to.append_child(pugi::node_pi);
        instruction.set_name(std::string(node.qualifiedName).c_str());
        instruction.set_value(std::string(node.value).c_str());
        break;
    }
    case XmlNodeType::Element: {
        auto copy = to.append_child(std::string(node.qualifiedName).c_str());
        for (const XmlAttribute* a = node.attributes; a != nullptr; a = a->next)
            copy.append_attribute(std::string(a->qualifiedName).c_str()) = std::string(a->value).c_str();
        // Only a top element gets declarations, looked up in scope, the element that held it. The
        // xml prefix is bound by XML itself, an unresolvable prefix is left alone, and a
        // declaration the copy already carries stays as written.
        if (top) {
            std::vector<std::string_view> prefixes;
            collectPrefixes(node, prefixes);
            for (const std::string_view prefix : prefixes) {
                const std::string name = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
                const std::string_view uri = scope.lookupPrefix(prefix);
                if (prefix != "xml" && !uri.empty() && !copy.attribute(name.c_str()))
                    copy.append_attribute(name.c_str()) = std::string(uri).c_str();
            }
        }
        // Children are copied with top false, because the declarations on the top element cover
        // them.
        copyChildren(node, copy, false);
        break;
    }
    }
}

// Copies an element's children into a document of their own.
void copyChildren(const XmlNode& from, pugi::xml_node to, bool top)
{
    // from is the scope for each child, so a prefix declared on from itself is resolved and
    // repeated on every copied top-level element.
    for (const XmlNode* child = from.firstChild; child != nullptr; child = child->next)
        copyNode(*child, from, to, top);
}

constexpr std::string_view soapEncodingUri = "http://schemas.xmlsoap.org/soap/encoding/";

// "[n]" of an offset or position attribute; false for anything else (several dimensions too).
bool arrayIndex(std::string_view text, std::size_t& index)
{
    // " [3] " gives 3 after trimming. [], [-1], [1,2] and anything above 100000000 give false,
    // which also bounds how far padArray can grow an array.
    text = trimmedXmlText(text);
    if (text.size() < 3 || text.front() != '[' || text.back() != ']')
        return false;
    std::int64_t value = 0;
    if (!parseXsdInteger(text.substr(1, text.size() - 2), 0, 100'000'000, value))
        return false;
    index = static_cast<std::size_t>(value);
    return true;
}

// The declared length of an encoded array ("xsd:string[5]"); false when it gives none.
bool declaredLength(std::string_view arrayType, std::size_t& length)
{
    // The last [ is taken, so xsd:string[5] gives 5 and xsd:int[][3] gives 3. A missing or
    // unreadable bracket means there is no declared length.
    const auto open = arrayType.rfind('[');
    return open != std::string_view::npos && arrayIndex(arrayType.substr(open), length);
}

std::size_t arrayLength(MemberKind kind, const void* storage)
{
    switch (kind) {
    case MemberKind::ObjectArray: return static_cast<const ObjectArrayStorage*>(storage)->size();
    case MemberKind::StringArray: return static_cast<const std::vector<std::string>*>(storage)->size();
    case MemberKind::IntArray:
    case MemberKind::EnumArray: return static_cast<const std::vector<std::int32_t>*>(storage)->size();
    case MemberKind::VariantArray: return static_cast<const std::vector<Variant>*>(storage)->size();
    default: return 0;
    }
}

// Adds items of the initial value (null objects, empty strings, zero, nil variants) until the
// array holds length items: the places an encoded array leaves out.
void padArray(MemberKind kind, void* storage, std::size_t length)
{
    // Non-array kinds leave through the default case, so the loop cannot spin on them. An array
    // already long enough is left alone; two items padded to 5 gain three.
    while (arrayLength(kind, storage) < length) {
        switch (kind) {
        case MemberKind::ObjectArray: static_cast<ObjectArrayStorage*>(storage)->append(nullptr); break;
        case MemberKind::StringArray: static_cast<std::vector<std::string>*>(storage)->emplace_back(); break;
        case MemberKind::IntArray:
        case MemberKind::EnumArray: static_cast<std::vector<std::int32_t>*>(storage)->push_back(0); break;
        case MemberKind::VariantArray: static_cast<std::vector<Variant>*>(storage)->emplace_back(); break;
        default: return;
        }
    }
}

}  // namespace

EncodedReferences collectEncodedReferences(const XmlNode& root)
{
    // Walks the tree with an explicit stack instead of recursion, so deep nesting makes no deep
    // calls. Each element with an id attribute in no namespace is recorded under that id, the root
    // included.
    EncodedReferences references;
    std::vector<const XmlNode*> pending{&root};
    while (!pending.empty()) {
        const XmlNode* element = pending.back();
        pending.pop_back();
        if (const XmlAttribute* id = element->attribute({}, "id"))
            references.emplace(id->value, element);
        for (const XmlNode* child = element->firstElement(); child != nullptr; child = child->nextElement())
            pending.push_back(child);
    }
    return references;
}

const XmlNode& XmlReader::resolved(const XmlNode& element) const
{
    // Without a reference map, href is ignored and the element is its own content.
    if (references_ == nullptr)
        return element;
    const XmlAttribute* href = element.attribute({}, "href");
    if (href == nullptr)
        return element;
    const std::string_view target = href->value;
    // The href must be # followed by an id, so #id3 looks up id3. A lone #, a bare id3, and an id
    // no element carries all throw.
    const auto found = target.size() > 1 && target.front() == '#' ? references_->find(target.substr(1))
                                                                   : references_->end();
    if (found == references_->end())
        throw SoapError("element " + std::string(element.localName) +
                        " refers to a value that the message does not hold");
    return *found->second;
}

std::unique_ptr<TRemotable> XmlReader::readDocument(std::string_view text,
                                                    const ClassInfo& type) const
{
    // The tree lives only for this call. The root must carry the class's registered namespace and
    // name.
    const XmlTree tree(text);
    const XmlNode& root = tree.root();
    const auto& registration = types_.get(type);
    if (!root.is(registration.uri, registration.xmlName))
        throw SoapError("the document does not hold a " + registration.xmlName + " of " +
                        registration.uri);
    auto object = type.create();
    readMembers(root, *object);
    return object;
}

void XmlReader::readMembers(const XmlNode& element, TRemotable& object,
                            std::string_view contentUri) const
{
    const ClassInfo* info = object.classInfo();
    const auto& registration = types_.get(*info);
    const std::string_view uri = contentUri.empty() ? std::string_view(registration.uri) : contentUri;
    const auto& members = info->members;
    // hint is where the member search starts. Members usually come in declared order, so the
    // search starts after the last one read and wraps round. With members a, b, c and b just read,
    // the next element is tried against c, then a, then b.
    std::size_t hint = 0;
    bool anyRead = false;
    bool anyElsewhere = false;
    // An inline document takes the element named after it, in any namespace, and the elements
    // after it up to the next one in the class's namespace (of unqualified members: the next
    // member).
    XmlDocumentHolder* inlineDocument = nullptr;
    for (const XmlNode* child = element.firstElement(); child != nullptr; child = child->nextElement()) {
        const std::string_view name = child->localName;
        std::size_t index = members.size();
        for (std::size_t tried = 0; tried < members.size(); ++tried) {
            const std::size_t candidate = (hint + tried) % members.size();
            if (members[candidate].name == name) {
                index = candidate;
                break;
            }
        }
        // While an inline document is open, the following elements are copied into it until one
        // ends it. In qualified form that is any element in the class's namespace; otherwise it is
        // any element named like a member. The ending element is then read as usual.
        if (inlineDocument != nullptr) {
            const bool ends = form_ == MemberForm::Qualified ? child->uri == uri : index < members.size();
            if (!ends) {
                copyNode(*child, element, inlineDocument->document(), true);
                continue;
            }
            inlineDocument = nullptr;
        }
        // Elements that match no member are skipped.
        if (index == members.size())
            continue;
        // An inlined member takes the element itself as the document's top node. An XmlDocument
        // member, by contrast, takes its element's children.
        if (members[index].inlined()) {
            auto holder = std::make_unique<XmlDocumentHolder>();
            copyNode(*child, element, holder->document(), true);
            inlineDocument = holder.get();
            const MemberSlot slot = object.slot(index);
            static_cast<OwnedStorage*>(slot.value)->exchange(std::move(holder));
            if (slot.specified != nullptr)
                *slot.specified = true;
            hint = index + 1;
            anyRead = true;
            continue;
        }
        // In qualified form, a member's name in a foreign namespace is not that member. It is only
        // noted for the check after the loop.
        if (form_ == MemberForm::Qualified && child->uri != uri) {
            anyElsewhere = true;
            continue;
        }
        const MemberInfo& found = members[index];
        const MemberSlot slot = object.slot(index);
        // An array member may carry its own item name, found in the registration by member index.
        // If it is empty, readArray falls back to the array type's item name.
        const std::string_view itemName =
            index < registration.itemNames.size() ? registration.itemNames[index] : std::string_view{};
        // Nil is judged on the element an href leads to, so a reference to a nil value counts as
        // nil.
        const XmlNode& content = resolved(*child);
        if (content.isNil() && !found.nillable())
            throw SoapError("element " + std::string(name) + " is nil but not nillable");
        bool nil = false;
        // nil lets readValue report a nil value member, which goes into the member's nil flag when
        // the class has one. The empty contentUri lets nested values use their own registration.
        readValue(content, {found.kind, found.type, slot.value}, itemName, {}, &nil);
        if (slot.nil != nullptr)
            *slot.nil = nil;
        if (slot.specified != nullptr)
            *slot.specified = true;
        hint = index + 1;
        anyRead = true;
    }
    // Members that all sit in another namespace mean that the peer's namespace differs from the
    // registered one: reading them as an empty object would hide that.
    if (anyElsewhere && !anyRead)
        throw SoapError("the members of element " + std::string(element.localName) +
                        " are in another namespace than the one registered for " +
                        std::string(registration.xmlName));
}

void XmlReader::readValue(const XmlNode& written, const ValueRef& value,
                          std::string_view itemName, std::string_view contentUri, bool* nil) const
{
    const XmlNode& element = resolved(written);
    if (isObjectKind(value.kind)) {
        auto& target = *static_cast<OwnedStorage*>(value.storage);
        // Object kinds hold an OwnedStorage, which nil leaves empty.
        if (element.isNil()) {
            target.reset();
            return;
        }
        switch (value.kind) {
        case MemberKind::DateTime:
            target.exchange(readHolder<DateTimeHolder>(element, "a valid dateTime"));
            break;
        case MemberKind::Decimal:
            target.exchange(readHolder<DecimalHolder>(element, "a valid decimal"));
            break;
        // The element's children become the document. Each top-level child brings the namespace
        // declarations it needs from the element.
        case MemberKind::XmlDocument: {
            auto holder = std::make_unique<XmlDocumentHolder>();
            copyChildren(element, holder->document(), true);
            target.exchange(std::move(holder));
            break;
        }
        default: {
            auto object = static_cast<const ClassInfo*>(value.type)->create();
            // objectDepth_ rises with each nested object through readMembers and readValue. It is
            // set back to 0 before throwing, because the decrements in the frames being unwound do
            // not run, and the count would otherwise stay raised for the next read.
            if (++objectDepth_ > XmlTree::defaultMaxDepth) {
                objectDepth_ = 0;
                throw SoapError("objects nested too deeply in element " + std::string(element.localName));
            }
            readMembers(element, *object, contentUri);
            --objectDepth_;
            target.exchange(std::move(object));
            break;
        }
        }
        return;
    }
    // A Variant is read even when nil, because readVariant stores nil as std::monostate. Other
    // kinds need a nil flag from the caller, or nil is refused.
    if (element.isNil() && value.kind != MemberKind::Variant) {
        if (nil == nullptr)
            throw SoapError("element " + std::string(element.localName) + " is nil but not nillable");
        *nil = true;
        // A nil value member holds its initial value; its nil flag says it was not stated.
        switch (value.kind) {
        case MemberKind::String: static_cast<std::string*>(value.storage)->clear(); break;
        case MemberKind::Int:
        case MemberKind::Enumeration: std::memset(value.storage, 0, sizeof(std::int32_t)); break;
        case MemberKind::Long: *static_cast<std::int64_t*>(value.storage) = 0; break;
        case MemberKind::Short: *static_cast<std::int16_t*>(value.storage) = 0; break;
        case MemberKind::UnsignedByte: *static_cast<std::uint8_t*>(value.storage) = 0; break;
        case MemberKind::Double: *static_cast<double*>(value.storage) = 0; break;
        case MemberKind::Boolean: *static_cast<bool*>(value.storage) = false; break;
        case MemberKind::Bytes: static_cast<ByteArray*>(value.storage)->clear(); break;
        case MemberKind::ObjectArray: static_cast<ObjectArrayStorage*>(value.storage)->clear(); break;
        case MemberKind::StringArray: static_cast<std::vector<std::string>*>(value.storage)->clear(); break;
        case MemberKind::IntArray:
        case MemberKind::EnumArray: static_cast<std::vector<std::int32_t>*>(value.storage)->clear(); break;
        case MemberKind::VariantArray: static_cast<std::vector<Variant>*>(value.storage)->clear(); break;
        default: break;
        }
        return;
    }
    if (isArrayKind(value.kind)) {
        readArray(element, value, itemName, contentUri);
        return;
    }
    readScalar(element, value);
}

void XmlReader::readScalar(const XmlNode& element, const ValueRef& value) const
{
    std::string scratch;
    // Strings keep the text as read. The other kinds parse it and throw, naming the element, when
    // the text does not fit.
    const std::string_view text = element.text(scratch);
    void* storage = value.storage;
    switch (value.kind) {
    case MemberKind::String:
        static_cast<std::string*>(storage)->assign(text);
        break;
    case MemberKind::Int:
        *static_cast<std::int32_t*>(storage) = readInteger<std::int32_t>(element, text);
        break;
    case MemberKind::Long:
        *static_cast<std::int64_t*>(storage) = readInteger<std::int64_t>(element, text);
        break;
    case MemberKind::Short:
        *static_cast<std::int16_t*>(storage) = readInteger<std::int16_t>(element, text);
        break;
    case MemberKind::UnsignedByte:
        *static_cast<std::uint8_t*>(storage) = readInteger<std::uint8_t>(element, text);
        break;
    case MemberKind::Double:
        *static_cast<double*>(storage) = readDouble(element, text);
        break;
    case MemberKind::Boolean:
        *static_cast<bool*>(storage) = readBoolean(element, text);
        break;
    case MemberKind::Enumeration: {
        const std::int32_t index = readEnum(element, value.type, text);
        // The enumeration stores the literal's position as a 32-bit integer, copied bytewise.
        std::memcpy(storage, &index, sizeof index);
        break;
    }
    case MemberKind::Variant:
        *static_cast<Variant*>(storage) = readVariant(element);
        break;
    case MemberKind::Bytes:
        *static_cast<ByteArray*>(storage) = readBytes(element, text);
        break;
    default:
        break;
    }
}

void XmlReader::readArray(const XmlNode& element, const ValueRef& value,
                          std::string_view itemName, std::string_view contentUri) const
{
    // An array needs an ArrayInfo, which gives the item type and, for literal arrays, the item
    // name and namespace.
    if (value.type == nullptr || value.type->category != TypeCategory::Array)
        throw SoapError("array element " + std::string(element.localName) + " has no array type");
    const auto* array = static_cast<const ArrayInfo*>(value.type);
    const std::string_view itemUri =
        contentUri.empty() ? std::string_view(types_.get(*array).uri) : contentUri;
    const std::string_view name = itemName.empty() ? array->itemName : itemName;
    // An encoded array may start at an offset, place items at positions and declare a length;
    // the places it leaves out hold the initial value.
    const bool encoded = form_ == MemberForm::Unqualified;
    // next is the position the next item takes unless the item states one. length, when arrayType
    // declares one, caps the positions and becomes the final size.
    std::size_t next = 0;
    std::size_t length = 0;
    bool hasLength = false;
    if (encoded) {
        if (const XmlAttribute* offset = element.attribute(soapEncodingUri, "offset");
            offset != nullptr && !arrayIndex(offset->value, next))
            throw SoapError("array element " + std::string(element.localName) + " has an invalid offset");
        if (const XmlAttribute* type = element.attribute(soapEncodingUri, "arrayType"))
            hasLength = declaredLength(type->value, length);
    }
    // Positions count from start, so items already in storage keep their places and the new items
    // follow them. Example: with offset [2], arrayType xsd:int[5], two items a and b, and empty
    // storage, the first item pads to 2 and lands at 2, the second lands at 3, and the final pad
    // gives 0, 0, a, b, 0.
    const std::size_t start = arrayLength(value.kind, value.storage);
    for (const XmlNode* written = element.firstElement(); written != nullptr; written = written->nextElement()) {
        // Encoded arrays name their items freely; literal ones as registered.
        if (!encoded && (written->localName != name || written->uri != itemUri))
            continue;
        if (encoded) {
            std::size_t position = next;
            // A position may skip ahead but never go back. After an item at [3], position [2]
            // throws, and so does [5] against a declared length of 5.
            if (const XmlAttribute* at = written->attribute(soapEncodingUri, "position");
                at != nullptr && (!arrayIndex(at->value, position) || position < next))
                throw SoapError("array element " + std::string(element.localName) +
                                " has an item at an invalid position");
            if (hasLength && position >= length)
                throw SoapError("array element " + std::string(element.localName) +
                                " holds more items than it declares");
            // Pads so that the item about to be appended lands at start + position.
            padArray(value.kind, value.storage, start + position);
            next = position + 1;
        }
        // An item may be an href to an element elsewhere in the message.
        const XmlNode* item = &resolved(*written);
        std::string scratch;
        switch (value.kind) {
        case MemberKind::ObjectArray: {
            auto& items = *static_cast<ObjectArrayStorage*>(value.storage);
            // A nil item becomes a null entry, so the other items keep their positions.
            if (item->isNil()) {
                items.append(nullptr);
                break;
            }
            auto object = static_cast<const ClassInfo*>(array->itemType)->create();
            // Items are read without contentUri, so their members use their class's own registered
            // namespace.
            readMembers(*item, *object);
            items.append(std::move(object));
            break;
        }
        case MemberKind::StringArray:
            static_cast<std::vector<std::string>*>(value.storage)->emplace_back(item->text(scratch));
            break;
        case MemberKind::IntArray:
            // An int or enumeration array has no value for nil, so a nil item is refused.
            if (item->isNil())
                throw SoapError("element " + std::string(name) + " is nil but not nillable");
            static_cast<std::vector<std::int32_t>*>(value.storage)
                ->push_back(readInteger<std::int32_t>(*item, item->text(scratch)));
            break;
        case MemberKind::EnumArray:
            if (item->isNil())
                throw SoapError("element " + std::string(name) + " is nil but not nillable");
            static_cast<std::vector<std::int32_t>*>(value.storage)
                ->push_back(readEnum(*item, array->itemType, item->text(scratch)));
            break;
        case MemberKind::VariantArray:
            static_cast<std::vector<Variant>*>(value.storage)->push_back(readVariant(*item));
            break;
        default:
            break;
        }
    }
    // The declared length is the final size, so the places after the last item hold the initial
    // value.
    if (hasLength)
        padArray(value.kind, value.storage, start + length);
}

}  // namespace zulka::soap
