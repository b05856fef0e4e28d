#pragma once

#include "platform/soap/type_info.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace zulka::soap {

class OwnedStorage;
class ObjectArrayStorage;

// Where one member of a data object lives, as the generic writer and reader see it: the storage
// of the member's kind (see MemberKind), its `_Specified` companion, null when not optional, and
// its nil flag, null unless the member holds a value and is nillable (objects are nil as null).
struct MemberSlot {
    void* value = nullptr;
    bool* specified = nullptr;
    bool* nil = nullptr;

    MemberSlot() = default;
    MemberSlot(void* storage, bool* companion, bool* nilFlag = nullptr) noexcept
        : value(storage), specified(companion), nil(nilFlag)
    {
    }
    MemberSlot(OwnedStorage* storage, bool* companion) noexcept;
    MemberSlot(ObjectArrayStorage* storage, bool* companion, bool* nilFlag = nullptr) noexcept;
};

// Base of every data class of a contract, and of the dateTime, decimal and XML document holders.
// A data object owns everything it points to; see destroyMembers for the order of destruction.
class TRemotable {
public:
    TRemotable() = default;
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;
    virtual ~TRemotable() = default;

    // The descriptor of a generated data class; null for the holders.
    virtual const ClassInfo* classInfo() const noexcept { return nullptr; }
    virtual MemberSlot slot(std::size_t /*index*/) noexcept { return {}; }
};

// An owned object member: null until set, destroyed with its owner.
class OwnedStorage {
public:
    TRemotable* get() const noexcept { return object_.get(); }
    std::unique_ptr<TRemotable> exchange(std::unique_ptr<TRemotable> object) noexcept
    {
        return std::exchange(object_, std::move(object));
    }
    void reset() noexcept { object_.reset(); }

private:
    std::unique_ptr<TRemotable> object_;
};

template <class T>
class Owned : public OwnedStorage {
public:
    T* get() const noexcept { return static_cast<T*>(OwnedStorage::get()); }
    std::unique_ptr<T> exchange(std::unique_ptr<T> object) noexcept
    {
        auto previous = OwnedStorage::exchange(std::move(object));
        return std::unique_ptr<T>(static_cast<T*>(previous.release()));
    }
};

// A dynamic array of owned objects of one class.
class ObjectArrayStorage {
public:
    std::size_t size() const noexcept { return items_.size(); }
    bool empty() const noexcept { return items_.empty(); }
    TRemotable* at(std::size_t index) const noexcept { return items_[index].get(); }
    void append(std::unique_ptr<TRemotable> item) { items_.push_back(std::move(item)); }
    // Destroys each element in order, then empties the array.
    void clear() noexcept;

protected:
    std::vector<std::unique_ptr<TRemotable>> items_;
};

template <class T>
class ObjectArray : public ObjectArrayStorage {
public:
    T* operator[](std::size_t index) const noexcept { return static_cast<T*>(at(index)); }
    void push_back(std::unique_ptr<T> item) { append(std::move(item)); }
    T& emplace_back()
    {
        auto item = std::make_unique<T>();
        T& added = *item;
        append(std::move(item));
        return added;
    }
};

inline MemberSlot::MemberSlot(OwnedStorage* storage, bool* companion) noexcept
    : value(storage), specified(companion)
{
}
inline MemberSlot::MemberSlot(ObjectArrayStorage* storage, bool* companion, bool* nilFlag) noexcept
    : value(storage), specified(companion), nil(nilFlag)
{
}

// Destroys what a data object owns: first every array-of-objects member, in declaration order,
// element by element; then every object member (complex types, dateTime and decimal holders,
// XML documents), in declaration order. Strings and scalar arrays go with the object itself.
void destroyMembers(TRemotable& object, const ClassInfo& info) noexcept;

}  // namespace zulka::soap

// Members of generated data classes. An optional member has a `_Specified` companion that its
// setter sets, whatever the value. Object setters hand the previously held object back to the
// caller, who disposes of it (letting the returned pointer go does so).
#define ZULKA_SOAP_MEMBER_VALUE(Type, Name, Companion)                                   \
private:                                                                                 \
    Type Name##_{};                                                                      \
    Companion(Name)                                                                      \
public:                                                                                  \
    const Type& Name() const noexcept { return Name##_; }                                \
    void set##Name(Type value)                                                           \
    {                                                                                    \
        Name##_ = std::move(value);                                                      \
        Companion##_SET(Name)                                                            \
    }

// Object accessors are defined out of line (ZULKA_SOAP_DEFINE_OBJECT) where every class of the
// module is complete, so that classes may refer to each other in any order.
#define ZULKA_SOAP_MEMBER_OBJECT(Type, Name, Companion)                                  \
private:                                                                                 \
    ::zulka::soap::Owned<Type> Name##_;                                                  \
    Companion(Name)                                                                      \
public:                                                                                  \
    auto Name() const noexcept -> Type*;                                                 \
    auto set##Name(std::unique_ptr<Type> value) -> std::unique_ptr<Type>;

#define ZULKA_SOAP_DEFINE_OBJECT(Class, Type, Name, Companion)                           \
    auto Class::Name() const noexcept -> Type* { return Name##_.get(); }                 \
    auto Class::set##Name(std::unique_ptr<Type> value) -> std::unique_ptr<Type>          \
    {                                                                                    \
        Companion##_SET(Name)                                                            \
        return Name##_.exchange(std::move(value));                                       \
    }

#define ZULKA_SOAP_MEMBER_ARRAY(Type, Name, Companion)                                   \
private:                                                                                 \
    ::zulka::soap::ObjectArray<Type> Name##_;                                            \
    Companion(Name)                                                                      \
public:                                                                                  \
    const ::zulka::soap::ObjectArray<Type>& Name() const noexcept { return Name##_; }    \
    ::zulka::soap::ObjectArray<Type> set##Name(::zulka::soap::ObjectArray<Type> value)   \
    {                                                                                    \
        Companion##_SET(Name)                                                            \
        return std::exchange(Name##_, std::move(value));                                 \
    }

#define ZULKA_SOAP_OPTIONAL(Name)                                                        \
    bool Name##_Specified_ = false;                                                      \
                                                                                         \
public:                                                                                  \
    bool Name##_Specified() const noexcept { return Name##_Specified_; }                 \
                                                                                         \
private:
#define ZULKA_SOAP_OPTIONAL_SET(Name) Name##_Specified_ = true;
#define ZULKA_SOAP_REQUIRED(Name)
#define ZULKA_SOAP_REQUIRED_SET(Name)

// A nillable value member also tells nil (xsi:nil, "not stated") apart from any value: Name_Nil()
// is true after setNameNil() or after reading nil, and false again once a value is set.
#define ZULKA_SOAP_NIL_FLAG(Name, Companion)                                             \
    bool Name##_Nil_ = false;                                                            \
                                                                                         \
public:                                                                                  \
    bool Name##_Nil() const noexcept { return Name##_Nil_; }                             \
    void set##Name##Nil()                                                                \
    {                                                                                    \
        Name##_ = {};                                                                    \
        Name##_Nil_ = true;                                                              \
        Companion##_SET(Name)                                                            \
    }                                                                                    \
                                                                                         \
private:
#define ZULKA_SOAP_OPTIONAL_NILLABLE(Name) ZULKA_SOAP_OPTIONAL(Name) ZULKA_SOAP_NIL_FLAG(Name, ZULKA_SOAP_OPTIONAL)
#define ZULKA_SOAP_OPTIONAL_NILLABLE_SET(Name) Name##_Specified_ = true; Name##_Nil_ = false;
#define ZULKA_SOAP_REQUIRED_NILLABLE(Name) ZULKA_SOAP_NIL_FLAG(Name, ZULKA_SOAP_REQUIRED)
#define ZULKA_SOAP_REQUIRED_NILLABLE_SET(Name) Name##_Nil_ = false;
