#pragma once

#include <stdexcept>
#include <string>

namespace zulka::soap {

// Every failure of the SOAP runtime: malformed XML, a value that does not fit its type, a type or
// interface that was never registered. Messages name elements and types, never message content,
// because request bodies may carry passwords.
class SoapError : public std::runtime_error {
public:
    explicit SoapError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zulka::soap
