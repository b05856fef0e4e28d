#pragma once

#include "platform/soap/invokable_registry.h"
#include "platform/soap/type_registry.h"

#include <functional>
#include <iosfwd>
#include <span>
#include <string>

namespace zulka::soap_tool {

extern const char* const usage;

// Runs zulka-soap with the arguments after the program name: calls one operation of a
// registered interface at an endpoint and writes the answer to out, or lists what can be
// called. Messages for the user go to err. environment reads a variable (the password comes
// from ZULKA_SOAP_PASSWORD, never from the command line, which other users can see). Returns
// the exit status: 0 done, 1 the call failed, 2 the command line is wrong.
int run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
        const soap::TInvokableClassRegistry& interfaces, const soap::TRemotableTypeRegistry& types,
        const std::function<std::string(const char*)>& environment);

}  // namespace zulka::soap_tool
