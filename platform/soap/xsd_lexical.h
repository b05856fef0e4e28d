#pragma once

#include <cstdint>
#include <string_view>

namespace zulka::soap {

// XML Schema's lexical forms of the numbers and booleans, exactly: blanks around the value are
// allowed (the types collapse them), anything else that the schema types do not allow is
// refused by returning false. Values that do not fit the C++ type are refused too, except
// doubles, which round like any other: 1e-400 is 0, 1e400 is INF.
bool parseXsdInteger(std::string_view text, std::int64_t minimum, std::int64_t maximum,
                     std::int64_t& value);
bool parseXsdDouble(std::string_view text, double& value);
bool parseXsdBoolean(std::string_view text, bool& value);

}  // namespace zulka::soap
