#pragma once

#include "services/registration.h"

#include <gtest/gtest.h>

#include <string>

namespace zulka::services {

// The fleet service's namespace as the description gives it; the SOAP action of an operation is
// this followed by "/" and its name.
inline const std::string fleetNamespace = "http://sivirafull.invalid/sivirafull/Service.asmx";

inline const std::string envelopeStart =
    R"(<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" )"
    R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema"><soap:Body>)";
inline const std::string envelopeEnd = "</soap:Body></soap:Envelope>";

// Tests that need every contract module registered, as the library registers them at load.
class RegisteredServices : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerAll(); }
    static void TearDownTestSuite() { unregisterAll(); }
};

}  // namespace zulka::services
