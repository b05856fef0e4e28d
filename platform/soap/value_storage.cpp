/*
 * Creates, on the heap, the object that a MemberKind's value is stored in, and deletes it again as
 * that same type. visitKind maps each kind to a null pointer of its storage type. The generic
 * lambdas in the constructor and destructor take the type from that pointer, so the type made and
 * the type deleted come from the same switch. Int and Enumeration share std::int32_t, and IntArray
 * and EnumArray share a vector of it. DateTime, Decimal, XmlDocument and Object share
 * OwnedStorage.
 */
#include "platform/soap/value_storage.h"

#include "platform/soap/base64.h"
#include "platform/soap/remotable.h"
#include "platform/soap/variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zulka::soap {
namespace {

// Value-initialises the object: numbers become zero, bool becomes false, strings and vectors start
// empty, and a Variant holds std::monostate, its nil value.
template <class T>
void* make()
{
    return new T{};
}

template <class T>
void destroy(void* storage)
{
    delete static_cast<T*>(storage);
}

// The tag pointer only carries a type and is never dereferenced. Kinds that break out of the
// switch reach the OwnedStorage call after it.
template <class Visitor>
auto visitKind(MemberKind kind, Visitor visitor)
{
    switch (kind) {
    case MemberKind::String: return visitor(static_cast<std::string*>(nullptr));
    case MemberKind::Int:
    case MemberKind::Enumeration: return visitor(static_cast<std::int32_t*>(nullptr));
    case MemberKind::Long: return visitor(static_cast<std::int64_t*>(nullptr));
    case MemberKind::Short: return visitor(static_cast<std::int16_t*>(nullptr));
    case MemberKind::UnsignedByte: return visitor(static_cast<std::uint8_t*>(nullptr));
    case MemberKind::Double: return visitor(static_cast<double*>(nullptr));
    case MemberKind::Boolean: return visitor(static_cast<bool*>(nullptr));
    case MemberKind::Variant: return visitor(static_cast<Variant*>(nullptr));
    case MemberKind::ObjectArray: return visitor(static_cast<ObjectArrayStorage*>(nullptr));
    case MemberKind::StringArray: return visitor(static_cast<std::vector<std::string>*>(nullptr));
    case MemberKind::IntArray:
    case MemberKind::EnumArray: return visitor(static_cast<std::vector<std::int32_t>*>(nullptr));
    case MemberKind::VariantArray: return visitor(static_cast<std::vector<Variant>*>(nullptr));
    case MemberKind::Bytes: return visitor(static_cast<ByteArray*>(nullptr));
    case MemberKind::DateTime:
    case MemberKind::Decimal:
    case MemberKind::XmlDocument:
    case MemberKind::Object: break;
    }
    return visitor(static_cast<OwnedStorage*>(nullptr));
}

}  // namespace

ValueStorage::ValueStorage(MemberKind kind, const TypeInfo* type)
    : kind_(kind), type_(type), storage_(visitKind(kind, [](auto* tag) { return make<std::remove_pointer_t<decltype(tag)>>(); }))
{
}

ValueStorage::~ValueStorage()
{
    if (kind_ == MemberKind::ObjectArray)
        static_cast<ObjectArrayStorage*>(storage_)->clear();
    visitKind(kind_, [this](auto* tag) {
        destroy<std::remove_pointer_t<decltype(tag)>>(storage_);
        return 0;
    });
}

}  // namespace zulka::soap
