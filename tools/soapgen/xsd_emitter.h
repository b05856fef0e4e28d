#pragma once

#include "analysis.h"

#include <string>

namespace soapgen {

// Writes one XML schema per namespace of the module into folder, under the default URIs; each
// schema imports the others it refers to by their file names.
void emitSchemas(const Analysis& analysis, const std::string& folder);

}  // namespace soapgen
