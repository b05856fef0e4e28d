#pragma once

#include "analysis.h"

#include <string>

namespace soapgen {

// Writes a WSDL 1.1 description per interface of the module into the schema folder
// (<Interface>.wsdl): document/literal wrapped or RPC/encoded as the interface is registered,
// its types imported from the module's schemas, so that a peer can be generated from it and
// every message checked against it.
void emitWsdl(const Analysis& analysis, const std::string& folder);

}  // namespace soapgen
