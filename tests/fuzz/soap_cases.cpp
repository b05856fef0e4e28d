/*
 * Maps an index onto the SOAP reader target's cases and builds a seed input for each. Indexes
 * below the catalog's class count pick that catalog class, the index equal to the count picks the
 * document-style response and the next one the RPC-style response, so there are always two more
 * cases than classes. soapSeeds prefixes every document with a byte holding its case index, which
 * the target reduces modulo soapCaseCount to choose the case again.
 */
#include "tests/fuzz/soap_cases.h"

#include "platform/soap/invokable_registry.h"
#include "platform/soap/xml_writer.h"
#include "services/contracts/contracts.h"
#include "services/registration.h"
#include "services/sampleservice/sampleservice.h"
#include "tests/services/sample_objects.h"

namespace zulka::fuzz {

void registerSoapContracts() {
    // A function-local static set by a lambda runs the registrations on the first call only; every
    // later call, one per fuzz input, finds it already initialised.
    static const bool registered = [] {
        services::registerAll();
        services::sampleservice::registerInterfaces(soap::invokableClassRegistry(),
                                                    services::sampleservice::defaultNamespaces().withEnvironment());
        return true;
    }();
    (void)registered;
}

std::size_t soapCaseCount() { return services::contracts::classes().size() + 2; }

SoapCase soapCase(std::size_t index) {
    const auto classes = services::contracts::classes();
    // Only catalog cases carry a type; the two response cases leave it null.
    if (index < classes.size()) return {SoapCaseKind::CatalogClass, classes[index]};
    // With three classes, index 3 picks the document response and index 4 the RPC response.
    return {index == classes.size() ? SoapCaseKind::DocumentResponse : SoapCaseKind::RpcResponse};
}

std::vector<std::string> soapSeeds() {
    registerSoapContracts();
    std::vector<std::string> seeds;
    const auto classes = services::contracts::classes();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        auto object = classes[i]->create();
        test::fillEveryMember(*object);
        // The first byte is the case index i, so the target reads the rest of the seed as class i.
        seeds.push_back(std::string(1, static_cast<char>(i)) + soap::XmlWriter().writeDocument(*object));
    }
    // Both document-response seeds share selector classes.size(): one holds a result object, the
    // next a SOAP fault.
    seeds.push_back(
        std::string(1, static_cast<char>(classes.size())) +
        R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)"
        R"(<AdicionarCargaResponse xmlns="http://tempuri.org/"><AdicionarCargaResult )"
        R"(xmlns:a="http://schemas.datacontract.org/2004/07/VOZ.WebService" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)"
        R"(<a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno i:nil="true"/><a:Mensagem>ok</a:Mensagem>)"
        R"(<a:Objeto>42</a:Objeto><a:Status>true</a:Status></AdicionarCargaResult></AdicionarCargaResponse></s:Body></s:Envelope>)");
    seeds.push_back(std::string(1, static_cast<char>(classes.size())) +
                    R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><s:Fault>)"
                    R"(<faultcode>s:Client</faultcode><faultstring>Carga inválida</faultstring></s:Fault></s:Body></s:Envelope>)");
    // The RPC-style seed takes the last selector, classes.size() + 1, and returns an array of two
    // strings.
    seeds.push_back(
        std::string(1, static_cast<char>(classes.size() + 1)) +
        R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" )"
        R"(xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><SOAP-ENV:Body>)"
        R"(<ns1:consultaCEPResponse xmlns:ns1="urn:cep"><return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:string[2]">)"
        R"(<item xsi:type="xsd:string">Avenida Paulista</item><item>São Paulo</item></return></ns1:consultaCEPResponse>)"
        R"(</SOAP-ENV:Body></SOAP-ENV:Envelope>)");
    return seeds;
}

}  // namespace zulka::fuzz
