#pragma once

#include "platform/soap/type_info.h"

namespace zulka::soap {

// A value of any kind the contracts use, by the storage of its kind (see MemberKind): a member
// of a data object, an operation's parameter or its result.
struct ValueRef {
    MemberKind kind;
    const TypeInfo* type;  // class, enumeration or array; null for scalars
    void* storage;
};

}  // namespace zulka::soap
