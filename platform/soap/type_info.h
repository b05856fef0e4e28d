#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace zulka::soap {

class TRemotable;

// Flag word of a member, parameter or result.
enum MemberFlag : std::uint16_t {
    mfOptional = 0x0001,
    mfNillable = 0x0004,
    mfReference = 0x0080,
    // The runtime's own bit, never on the wire: an embedded document (XmlDocument) whose
    // elements stand in the object in place of a member element, as an element reference to a
    // global element (a data set's xs:schema, then its content) puts them.
    mfInline = 0x0100,
};

// How a member is held in memory; the storage type of each kind is fixed:
//   String std::string, Int std::int32_t, Long std::int64_t, Short std::int16_t,
//   UnsignedByte std::uint8_t, Double double, Boolean bool, Enumeration an enum with a 32-bit
//   underlying type, Object/DateTime/Decimal/XmlDocument OwnedStorage, Variant Variant,
//   ObjectArray ObjectArrayStorage, StringArray std::vector<std::string>, IntArray and EnumArray
//   std::vector<std::int32_t>, VariantArray std::vector<Variant>, Bytes ByteArray.
enum class MemberKind : std::uint8_t {
    String,
    Int,
    Long,
    Short,
    UnsignedByte,
    Double,
    Boolean,
    Enumeration,
    DateTime,
    Decimal,
    Variant,
    XmlDocument,
    Object,
    ObjectArray,
    StringArray,
    IntArray,
    EnumArray,
    VariantArray,
    Bytes,
};

bool isArrayKind(MemberKind kind) noexcept;
bool isObjectKind(MemberKind kind) noexcept;

// The namespace a type belongs to, by role; the URI is resolved from the namespace settings when
// the type is registered, so a deployment can move every namespace without a rebuild.
enum class NamespaceRole : std::uint8_t {
    DataContract,   // base URI + "/2004/07/" + path
    Arrays,         // the serialisation-arrays namespace
    Message,        // the message namespace
    Service,        // a service's own target namespace; path names the service setting
};

struct NamespaceRef {
    NamespaceRole role;
    std::string_view path;
};

enum class TypeCategory : std::uint8_t { Class, Enumeration, Array, Bytes };

struct TypeInfo {
    TypeCategory category;
    std::string_view name;     // the C++ name
    std::string_view xmlName;  // the XML type name
    NamespaceRef ns;
};

struct MemberInfo {
    std::string_view name;
    MemberKind kind;
    std::uint16_t flags;
    const TypeInfo* type;  // class, enumeration or array of the member; null for scalars

    bool optional() const noexcept { return (flags & mfOptional) != 0; }
    bool nillable() const noexcept { return (flags & mfNillable) != 0; }
    bool inlined() const noexcept { return kind == MemberKind::XmlDocument && (flags & mfInline) != 0; }
};

struct ClassInfo : TypeInfo {
    std::span<const MemberInfo> members;
    std::unique_ptr<TRemotable> (*create)();
};

struct EnumInfo : TypeInfo {
    std::span<const std::string_view> literals;
};

struct ArrayInfo : TypeInfo {
    MemberKind itemKind;          // Object, String, Int, Enumeration or Variant
    const TypeInfo* itemType;     // class or enumeration of the items; null for scalars
    std::string_view itemName;    // the item element's name
};

template <class T>
std::unique_ptr<TRemotable> createInstance()
{
    return std::make_unique<T>();
}

}  // namespace zulka::soap
