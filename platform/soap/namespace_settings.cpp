/*
 * Builds the namespace URIs that contract roles use from configurable defaults. withEnvironment
 * returns a copy in which each non-empty environment variable replaces its default, including
 * those of services already present in the map. resolve then maps a NamespaceRef to a URI by its
 * role, building data-contract URIs from the base and the reference's path.
 */
#include "platform/soap/namespace_settings.h"

#include "platform/soap/soap_error.h"

#include <cctype>
#include <cstdlib>

namespace zulka::soap {
namespace {

void override(std::string& value, const std::string& variable)
{
    // An unset or empty variable leaves the default in place.
    if (const char* text = std::getenv(variable.c_str()); text != nullptr && *text != '\0')
        value = text;
}

}  // namespace

NamespaceSettings NamespaceSettings::withEnvironment() const
{
    NamespaceSettings settings = *this;
    override(settings.dataContractBase, "ZULKA_SOAP_DATACONTRACT_BASE");
    override(settings.arrays, "ZULKA_SOAP_ARRAYS_NAMESPACE");
    override(settings.message, "ZULKA_SOAP_MESSAGE_NAMESPACE");
    // Only services already present in the map can be overridden; the variable name is the service
    // name in upper case, so "Billing" reads ZULKA_SOAP_NAMESPACE_BILLING, and non-letters are
    // kept as they are.
    for (auto& [service, uri] : settings.services) {
        std::string variable = "ZULKA_SOAP_NAMESPACE_";
        for (const char c : service)
            variable += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        override(uri, variable);
    }
    return settings;
}

std::string NamespaceSettings::resolve(const NamespaceRef& ns) const
{
    switch (ns.role) {
    case NamespaceRole::DataContract: {
        std::string base = dataContractBase;
        // Trailing slashes are dropped so that "urn:a/" and "urn:a" both give
        // "urn:a/2004/07/Orders" for the path "Orders".
        while (!base.empty() && base.back() == '/')
            base.pop_back();
        return base + "/2004/07/" + std::string(ns.path);
    }
    case NamespaceRole::Arrays:
        return arrays;
    case NamespaceRole::Message:
        return message;
    case NamespaceRole::Service:
        if (const auto found = services.find(ns.path); found != services.end())
            return found->second;
        throw SoapError("no namespace setting for service " + std::string(ns.path));
    }
    // Reached only for a role value outside the enumerators.
    return {};
}

}  // namespace zulka::soap
