#pragma once

#include "schema_validator.h"

#include "platform/soap/type_info.h"

#include <string>

namespace zulka::test {

// How a written object is checked: as the global element of its class, or as its named type
// (for classes that have no global element).
enum class SchemaCheck { AsElement, AsType };

// One data class with every member set: written, valid against the generated schema of its
// namespace (in the validator's folder), read back equal member by member, written again to the
// same text, and destroyed (leaks show under the sanitizer build). Empty when all holds;
// otherwise what failed, with the XML.
std::string roundTripFailure(const soap::ClassInfo& info, SchemaValidator& validator, SchemaCheck check);

}  // namespace zulka::test
