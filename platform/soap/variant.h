#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace zulka::soap {

// An xs:anyType value; written with an xsi:type naming its kind, empty when nil.
using Variant = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

}  // namespace zulka::soap
