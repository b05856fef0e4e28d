#pragma once
// The documents the SOAP reader target reads, picked by the first byte of its input: a data
// object of each catalog class, then a response of each style.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/soap/type_info.h"

namespace zulka::fuzz {

enum class SoapCaseKind { CatalogClass, DocumentResponse, RpcResponse };

struct SoapCase {
    SoapCaseKind kind;
    const soap::ClassInfo* type = nullptr;  // for CatalogClass
};

// Registers the catalog and the sample service once.
void registerSoapContracts();
std::size_t soapCaseCount();
SoapCase soapCase(std::size_t index);
// A valid input for each case (the selector byte included): every member of each class filled,
// and the responses the message tests read.
std::vector<std::string> soapSeeds();

}  // namespace zulka::fuzz
