#pragma once

#include "platform/soap/type_info.h"

#include <map>
#include <string>

namespace zulka::soap {

// The namespace URIs of the contracts. Each is a setting: the environment variable named beside
// it overrides the default that the contract description gives.
//   data-contract base URI      ZULKA_SOAP_DATACONTRACT_BASE   (followed by /2004/07/<name>)
//   serialisation arrays        ZULKA_SOAP_ARRAYS_NAMESPACE
//   message                     ZULKA_SOAP_MESSAGE_NAMESPACE
//   a service's namespace       ZULKA_SOAP_NAMESPACE_<SERVICE>, service name in capitals
struct NamespaceSettings {
    std::string dataContractBase;
    std::string arrays;
    std::string message;
    std::map<std::string, std::string, std::less<>> services;

    // The defaults with every override from the environment applied.
    NamespaceSettings withEnvironment() const;
    // Throws SoapError for a service namespace that has no setting.
    std::string resolve(const NamespaceRef& ns) const;
};

}  // namespace zulka::soap
