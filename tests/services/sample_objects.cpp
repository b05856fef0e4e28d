/*
 * Fills data objects with sample values and compares two object trees, both driven by each class's
 * ClassInfo member table: a member's kind decides how its untyped slot storage is cast, written
 * and read. fillEveryMember and fillValue recurse into object and array members with a decreasing
 * depth. compareObjects and compareValues recurse the same way and return the dotted and indexed
 * path of the first mismatch. The casts in the two switches must stay in step, since what
 * fillValue writes is what compareValues reads back.
 */
#include "sample_objects.h"

#include "platform/soap/base64.h"
#include "platform/soap/date_time.h"
#include "platform/soap/decimal.h"
#include "platform/soap/variant.h"
#include "platform/soap/xml_document_holder.h"

#include <cstring>
#include <sstream>
#include <vector>

namespace zulka::test {
namespace {

using soap::MemberKind;

// Writes one sample value into a member's storage, cast to the type that compareValues reads for
// the same kind; depth limits recursion, and at depth 0 no objects are created.
void fillValue(const soap::MemberInfo& member, void* storage, int depth)
{
    switch (member.kind) {
    // Appending the member's name gives each string member its own text, so a value read into the
    // wrong member shows up as a difference.
    case MemberKind::String:
        *static_cast<std::string*>(storage) = "Ação <&> \"" + std::string(member.name) + "\"";
        break;
    case MemberKind::Int: *static_cast<std::int32_t*>(storage) = -2147483647; break;
    case MemberKind::Long: *static_cast<std::int64_t*>(storage) = 9007199254740993; break;
    case MemberKind::Short: *static_cast<std::int16_t*>(storage) = -32768; break;
    case MemberKind::UnsignedByte: *static_cast<std::uint8_t*>(storage) = 255; break;
    case MemberKind::Double: *static_cast<double*>(storage) = 0.1 + 0.2; break;
    case MemberKind::Boolean: *static_cast<bool*>(storage) = true; break;
    // An enumeration is stored as a 32-bit index, and the last literal's index is written (2 for
    // three literals); compareValues checks the same four bytes with memcmp. Without type
    // information the storage is left as it is.
    case MemberKind::Enumeration: {
        if (member.type == nullptr)
            break;
        const auto last = static_cast<std::int32_t>(
            static_cast<const soap::EnumInfo*>(member.type)->literals.size() - 1);
        std::memcpy(storage, &last, sizeof last);
        break;
    }
    case MemberKind::DateTime:
        static_cast<soap::OwnedStorage*>(storage)->exchange(
            soap::DateTimeHolder::parse("2024-02-29T23:59:58.1234567-03:30"));
        break;
    case MemberKind::Decimal:
        static_cast<soap::OwnedStorage*>(storage)->exchange(
            soap::DecimalHolder::parse("-1234567890123.45678"));
        break;
    case MemberKind::Variant: *static_cast<soap::Variant*>(storage) = std::string("v"); break;
    // A nested object is filled one level shallower. At depth 0 nothing is created, and
    // fillEveryMember then decides whether the null member is stated.
    case MemberKind::Object:
        if (depth > 0 && member.type != nullptr) {
            auto object = static_cast<const soap::ClassInfo*>(member.type)->create();
            fillEveryMember(*object, depth - 1);
            static_cast<soap::OwnedStorage*>(storage)->exchange(std::move(object));
        }
        break;
    // Up to two filled items are appended, then one null item in every case. With depth 2 a
    // top-level array holds two items filled at depth 1 plus a null. Their arrays hold two items
    // at depth 0 plus a null, and those items' arrays hold only the null.
    case MemberKind::ObjectArray: {
        const auto* array = static_cast<const soap::ArrayInfo*>(member.type);
        auto& items = *static_cast<soap::ObjectArrayStorage*>(storage);
        for (int i = 0; i < 2 && depth > 0 && array != nullptr; ++i) {
            auto item = static_cast<const soap::ClassInfo*>(array->itemType)->create();
            fillEveryMember(*item, depth - 1);
            items.append(std::move(item));
        }
        items.append(nullptr);
        break;
    }
    case MemberKind::StringArray:
        *static_cast<std::vector<std::string>*>(storage) = {"um", "", "três"};
        break;
    case MemberKind::IntArray:
    case MemberKind::EnumArray:
        *static_cast<std::vector<std::int32_t>*>(storage) = {0, 1};
        break;
    case MemberKind::VariantArray:
        *static_cast<std::vector<soap::Variant>*>(storage) = {std::int64_t{7}, std::monostate{}};
        break;
    case MemberKind::Bytes: *static_cast<soap::ByteArray*>(storage) = {0, 1, 2, 254, 255}; break;
    case MemberKind::XmlDocument: {
        // Named after the member, in a namespace of its own, so that it reads back whether it
        // stands inside the member's element or in its place.
        const std::string name(member.name);
        auto holder = std::make_unique<soap::XmlDocumentHolder>();
        const std::string markup = "<d:" + name + R"( xmlns:d="urn:zulka:test:document" id="1">a &amp; b</d:)" + name +
                                   R"(><d:rows xmlns:d="urn:zulka:test:document"><d:row n="1"/></d:rows>)";
        holder->document().load_buffer(markup.data(), markup.size());
        static_cast<soap::OwnedStorage*>(storage)->exchange(std::move(holder));
        break;
    }
    }
}

// Serializes a document holder without indentation or line breaks, so two documents compare by
// their raw markup.
std::string markupOf(const soap::TRemotable* holder)
{
    std::ostringstream out;
    static_cast<const soap::XmlDocumentHolder*>(holder)->document().save(out, "", pugi::format_raw);
    return out.str();
}

std::string compareValues(const soap::MemberInfo& member, const void* expected, const void* actual,
                          const std::string& path);

// Both null counts as equal and exactly one null as a difference. Two classes count as the same
// when they share one member table, so members can be matched by index, each extending the path
// with a dot and its name.
std::string compareObjects(const soap::TRemotable* expected, const soap::TRemotable* actual,
                           const std::string& path)
{
    if ((expected == nullptr) != (actual == nullptr))
        return path + ": one side is null";
    if (expected == nullptr)
        return {};
    const auto* info = expected->classInfo();
    const auto* otherInfo = actual->classInfo();
    if (info == nullptr || otherInfo == nullptr || info->members.data() != otherInfo->members.data())
        return path + ": different classes";
    auto& left = const_cast<soap::TRemotable&>(*expected);
    auto& right = const_cast<soap::TRemotable&>(*actual);
    for (std::size_t i = 0; i < info->members.size(); ++i) {
        const auto& member = info->members[i];
        const auto a = left.slot(i);
        const auto b = right.slot(i);
        const std::string memberPath = path + "." + std::string(member.name);
        // The _Specified companion is compared only for members that have one.
        if (a.specified != nullptr && *a.specified != *b.specified)
            return memberPath + "_Specified differs";
        if (auto difference = compareValues(member, a.value, b.value, memberPath); !difference.empty())
            return difference;
    }
    return {};
}

template <class T>
bool same(const void* a, const void* b)
{
    return *static_cast<const T*>(a) == *static_cast<const T*>(b);
}

// Returns an empty string when the two storages are equal and the member's path otherwise. Object
// and array members recurse and report the deeper path instead.
std::string compareValues(const soap::MemberInfo& member, const void* a, const void* b,
                          const std::string& path)
{
    bool equal = true;
    switch (member.kind) {
    case MemberKind::String: equal = same<std::string>(a, b); break;
    case MemberKind::Int: equal = same<std::int32_t>(a, b); break;
    case MemberKind::Long: equal = same<std::int64_t>(a, b); break;
    case MemberKind::Short: equal = same<std::int16_t>(a, b); break;
    case MemberKind::UnsignedByte: equal = same<std::uint8_t>(a, b); break;
    case MemberKind::Double: equal = same<double>(a, b); break;
    case MemberKind::Boolean: equal = same<bool>(a, b); break;
    case MemberKind::Enumeration: equal = std::memcmp(a, b, sizeof(std::int32_t)) == 0; break;
    case MemberKind::Variant: equal = same<soap::Variant>(a, b); break;
    case MemberKind::StringArray: equal = same<std::vector<std::string>>(a, b); break;
    case MemberKind::IntArray:
    case MemberKind::EnumArray: equal = same<std::vector<std::int32_t>>(a, b); break;
    case MemberKind::VariantArray: equal = same<std::vector<soap::Variant>>(a, b); break;
    case MemberKind::Bytes: equal = same<soap::ByteArray>(a, b); break;
    case MemberKind::DateTime:
    case MemberKind::Decimal:
    case MemberKind::XmlDocument:
    case MemberKind::Object: {
        // These kinds live in an OwnedStorage: a null on one side only is a difference and both
        // null is equal. Otherwise DateTime and Decimal compare their holders, Object recurses,
        // and a document compares its serialized markup.
        const auto* left = static_cast<const soap::OwnedStorage*>(a)->get();
        const auto* right = static_cast<const soap::OwnedStorage*>(b)->get();
        if ((left == nullptr) != (right == nullptr))
            return path + ": one side is null";
        if (left == nullptr)
            return {};
        if (member.kind == MemberKind::DateTime)
            equal = *static_cast<const soap::DateTimeHolder*>(left) == *static_cast<const soap::DateTimeHolder*>(right);
        else if (member.kind == MemberKind::Decimal)
            equal = *static_cast<const soap::DecimalHolder*>(left) == *static_cast<const soap::DecimalHolder*>(right);
        else if (member.kind == MemberKind::Object)
            return compareObjects(left, right, path);
        else
            equal = markupOf(left) == markupOf(right);
        break;
    }
    case MemberKind::ObjectArray: {
        const auto& left = *static_cast<const soap::ObjectArrayStorage*>(a);
        const auto& right = *static_cast<const soap::ObjectArrayStorage*>(b);
        // A count mismatch reports both counts, as in "x.items: 3 items, read 2". Otherwise items
        // are compared in order, and the null item that fillValue appends matches a null read
        // back.
        if (left.size() != right.size())
            return path + ": " + std::to_string(left.size()) + " items, read " + std::to_string(right.size());
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (auto difference = compareObjects(left.at(i), right.at(i), path + "[" + std::to_string(i) + "]");
                !difference.empty())
                return difference;
        }
        break;
    }
    }
    return equal ? std::string() : path + " differs";
}

}  // namespace

// An object without ClassInfo is left untouched; otherwise each listed member is filled in order.
void fillEveryMember(soap::TRemotable& object, int depth)
{
    const auto* info = object.classInfo();
    if (info == nullptr)
        return;
    for (std::size_t i = 0; i < info->members.size(); ++i) {
        const auto slot = object.slot(i);
        const auto& member = info->members[i];
        fillValue(member, slot.value, depth);
        // An object left null below the depth is stated only where it may be nil.
        const bool unstated = soap::isObjectKind(member.kind) && !member.nillable() &&
                              static_cast<const soap::OwnedStorage*>(slot.value)->get() == nullptr;
        // Every other member, including a null object that may be nil, gets its companion set to
        // true.
        if (slot.specified != nullptr)
            *slot.specified = !unstated;
    }
}

// The root of the path is the class name, giving paths such as "Order.items[1].name", or "holder"
// when the object has no ClassInfo.
std::string firstDifference(const soap::TRemotable& expected, const soap::TRemotable& actual)
{
    const auto* info = expected.classInfo();
    return compareObjects(&expected, &actual, info != nullptr ? std::string(info->name) : "holder");
}

}  // namespace zulka::test
