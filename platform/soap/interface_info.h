#pragma once

#include "platform/soap/type_info.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace zulka::soap {

enum class ParamDirection : std::uint8_t { In, InOut, Out };

struct ParamInfo {
    std::string_view name;
    MemberKind kind;
    const TypeInfo* type;  // class, enumeration or array; null for scalars
    ParamDirection direction = ParamDirection::In;
};

struct OperationInfo {
    std::string_view name;
    std::span<const ParamInfo> params;
    const ParamInfo* result;  // null for an operation without a result
};

// An invokable interface (port type): its GUID and its operations in declaration order.
struct InterfaceInfo {
    std::string_view name;
    std::string_view guid;
    std::span<const OperationInfo> operations;

    const OperationInfo* operation(std::string_view operationName) const noexcept;
};

}  // namespace zulka::soap
