#pragma once

#include "analysis.h"

#include <string>

namespace soapgen {

// Writes <module>.h (enumerations, classes, descriptors) and <module>.cpp (member access,
// descriptors, registration) into folder.
void emitCpp(const Analysis& analysis, const std::string& folder, const std::string& source);

}  // namespace soapgen
