#pragma once

#include "platform/soap/value_ref.h"

namespace zulka::soap {

// The storage of a value of any kind, made at run time: a parameter or result of an operation
// that a program calls by name rather than through generated code. Holds the kind's initial
// value (see MemberKind for the storage types).
class ValueStorage {
public:
    ValueStorage(MemberKind kind, const TypeInfo* type);
    ~ValueStorage();
    ValueStorage(const ValueStorage&) = delete;
    ValueStorage& operator=(const ValueStorage&) = delete;

    void* get() const noexcept { return storage_; }
    ValueRef ref() const noexcept { return {kind_, type_, storage_}; }

private:
    MemberKind kind_;
    const TypeInfo* type_;
    void* storage_;
};

}  // namespace zulka::soap
