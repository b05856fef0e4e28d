#pragma once

// What the NF-e, MDF-e and CT-e tests share: the registered modules, the namespace URIs of the
// default settings, and the operation element of a written request.
#include "platform/soap/soap_message.h"
#include "services/registration.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zulka::services::fiscal_test {

inline const std::string serviceNs = "http://tempuri.org/";
inline const std::string arraysNs = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
inline const std::string messageNs = "http://schemas.microsoft.com/Message";
inline const std::string xsiNs = "http://www.w3.org/2001/XMLSchema-instance";

inline std::string dataContract(std::string_view dottedName)
{
    return "http://schemas.datacontract.org/2004/07/" + std::string(dottedName);
}

class FiscalTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerAll(); }
    static void TearDownTestSuite() { unregisterAll(); }

    // The operation element of a request: the body of its SOAP envelope, which must be the
    // runtime's usual envelope.
    static std::string operationElement(const soap::SoapRequest& request)
    {
        const std::string start =
            R"(<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" )"
            R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema"><soap:Body>)";
        const std::string end = "</soap:Body></soap:Envelope>";
        const std::string& body = request.body;
        if (body.size() < start.size() + end.size() || body.compare(0, start.size(), start) != 0 ||
            body.compare(body.size() - end.size(), end.size(), end) != 0) {
            ADD_FAILURE() << "not a SOAP 1.1 envelope: " << body;
            return {};
        }
        return body.substr(start.size(), body.size() - start.size() - end.size());
    }

    // An answer as the services write it: the result element in the service's namespace, the
    // envelope's members in VOZ.WebService (prefix a), further prefixes declared by the caller.
    static std::string answer(const std::string& operation, const std::string& result,
                              const std::string& declarations = {})
    {
        return R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><)" + operation +
               R"(Response xmlns="http://tempuri.org/"><)" + operation + R"(Result xmlns:a=")" +
               dataContract("VOZ.WebService") + R"(" xmlns:i="http://www.w3.org/2001/XMLSchema-instance")" +
               declarations + ">" + result + "</" + operation + "Result></" + operation +
               "Response></s:Body></s:Envelope>";
    }

    const soap::SoapMessages messages;
};

}  // namespace zulka::services::fiscal_test
