/*
 * Tears down what data objects own and classifies member kinds. destroyMembers walks a class's
 * ClassInfo members, reaches each one's storage through the object's slot(i), clears object arrays
 * first and resets object members after, while isArrayKind and isObjectKind decide which kinds
 * count as arrays and which as owned objects.
 */
#include "platform/soap/remotable.h"

namespace zulka::soap {

void ObjectArrayStorage::clear() noexcept
{
    // Elements are destroyed front to back before the vector is emptied, because vector::clear
    // does not fix the order in which elements are destroyed.
    for (auto& item : items_)
        item.reset();
    items_.clear();
}

void destroyMembers(TRemotable& object, const ClassInfo& info) noexcept
{
    const auto& members = info.members;
    // Two passes keep the promised order: every object array is emptied before any object member
    // is reset; each pass casts slot(i).value to the storage class its kind implies and skips a
    // null value.
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].kind != MemberKind::ObjectArray)
            continue;
        if (auto* array = static_cast<ObjectArrayStorage*>(object.slot(i).value))
            array->clear();
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!isObjectKind(members[i].kind))
            continue;
        if (auto* owned = static_cast<OwnedStorage*>(object.slot(i).value))
            owned->reset();
    }
}

// Only these five kinds hold arrays; every other kind is not an array.
bool isArrayKind(MemberKind kind) noexcept
{
    switch (kind) {
    case MemberKind::ObjectArray:
    case MemberKind::StringArray:
    case MemberKind::IntArray:
    case MemberKind::EnumArray:
    case MemberKind::VariantArray:
        return true;
    default:
        return false;
    }
}

bool isObjectKind(MemberKind kind) noexcept
{
    switch (kind) {
    case MemberKind::Object:
    case MemberKind::DateTime:
    case MemberKind::Decimal:
    case MemberKind::XmlDocument:
        return true;
    default:
        return false;
    }
}

}  // namespace zulka::soap
