// The postal-code service: RPC style, SOAP encoding, in-out and output parameters, and an
// encoded array of address records.
#include "fleet_fixture.h"

#include "platform/soap/soap_message.h"
#include "platform/soap/variant.h"
#include "platform/soap/xml_tree.h"
#include "platform/soap/xml_writer.h"
#include "services/cep/cep.h"

#include <fstream>
#include <sstream>

namespace zulka::services {
namespace {

using namespace cep;
using interfaces::ISDMCep;

// Namespace shared by the registration, the SOAP action and the NS1 prefix of the encoded answers.
// In this service an action is this string followed by "#" and the operation name, for example
// "urn:U_SDM-ISDMCep#ConsultaCep".
const std::string cepNamespace = "urn:U_SDM-ISDMCep";

// Wraps a response body in the envelope a peer of this service sends. The Body element carries the
// encoding style, and NS1 and NS2 are bound to the service and type namespaces, so each test
// supplies only the elements inside Body.
std::string encodedAnswer(const std::string& body)
{
    // The adjacent raw literals join into one literal at compile time, so the first + already has
    // a std::string on its right-hand side.
    return R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" )"
           R"(xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
           R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:NS1="urn:U_SDM-ISDMCep" xmlns:NS2="urn:ActionWebService">)"
           R"(<SOAP-ENV:Body SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">)" +
           body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// Adds one message codec to the fixture that registers every service. It is const, so the tests
// only call writeRequest and readResponse, which work on a const object.
class CepService : public RegisteredServices {
protected:
    const soap::SoapMessages messages;
};

// Checks that this port is registered as RPC-encoded, with its namespace, its actions and its two
// record types.
TEST_F(CepService, IsRegisteredRpcEncodedWithItsActionsAndNamespaces)
{
    const auto& registration = soap::invokableClassRegistry().get(ISDMCep);
    EXPECT_EQ(ISDMCep.guid, "{FBC15975-7967-BAC4-3087-4AD43087F34B}");
    // The descriptor's operation count, covering ConsultaCep, AS_GetRecords, AS_GetProviderNames
    // and AS_Execute, which are used below.
    EXPECT_EQ(ISDMCep.operations.size(), 9u);
    EXPECT_EQ(registration.ns, cepNamespace);
    EXPECT_EQ(registration.encoding, "utf-8");
    // A false document flag means RPC style, so requests get a wrapper element named after the
    // operation, as the expected bodies below show.
    EXPECT_FALSE(registration.document);
    EXPECT_TRUE(registration.methods.empty());
    EXPECT_EQ(registration.soapAction("ConsultaCep"), "urn:U_SDM-ISDMCep#ConsultaCep");
    const auto& registry = soap::remotableTypeRegistry();
    // The record types live in the type namespace that encodedAnswer binds to NS2, not in the
    // service namespace.
    EXPECT_EQ(registry.get(types::CepStruct).uri, "urn:ActionWebService");
    EXPECT_EQ(registry.get(types::CepStructArray).xmlName, "CepStructArray");
    // No CepStruct member is optional, nillable or a reference. This is why an unset record still
    // writes all six members (see ARecordWithNothingSetWritesAllSixMembersEmpty).
    for (const auto& member : types::CepStruct.members)
        EXPECT_EQ(member.flags, 0) << member.name;
}

TEST_F(CepService, TheArrayOfRecordsIsDescribedAsAnEncodedArray)
{
    // What a peer generated from the WSDL answers with: a SOAP-encoded array of CepStruct.
    std::ifstream in(ZULKA_SCHEMA_DIR "/cep/actionwebservice.xsd");
    // Reads the whole schema file into one string before parsing it.
    std::stringstream schema;
    schema << in.rdbuf();
    const std::string text = schema.str();
    const soap::XmlTree tree(text);
    const soap::XmlNode* type = tree.root().firstElement();
    // Scans the root's child elements for the complexType named CepStructArray. The &&
    // short-circuits, so the name attribute is looked up only on complexType elements.
    while (type != nullptr && !(type->localName == "complexType" && type->attribute("", "name")->value == "CepStructArray"))
        type = type->nextElement();
    // An ASSERT ends the test here, so the dereferences below never see a null node.
    ASSERT_NE(type, nullptr);
    // Takes the first child of the type's first child as the restriction, so this relies on the
    // element order in the schema.
    const soap::XmlNode* restriction = type->firstElement()->firstElement();
    EXPECT_EQ(restriction->attribute("", "base")->value, "soapenc:Array");
    // The prefix must resolve, from the restriction's scope, to the SOAP encoding namespace;
    // matching the text "soapenc" alone would not be enough.
    EXPECT_EQ(restriction->lookupPrefix("soapenc"), soap::soapEncodingNamespace);
    // arrayType is looked up in the WSDL namespace, and the empty brackets leave the array length
    // open.
    EXPECT_EQ(restriction->firstElement()->attribute("http://schemas.xmlsoap.org/wsdl/", "arrayType")->value,
              "tns:CepStruct[]");
}

TEST_F(CepService, ConsultaCepSendsAnEmptyPInfo)
{
    // info stays empty, yet pInfo is still written, as an empty element typed xsd:string.
    std::string hash = "h", code = "01310-100", info;
    // Pointers to the arguments, in the operation's parameter order; writeRequest reads each one
    // through its registered type.
    void* arguments[] = {&hash, &code, &info};
    const auto request = messages.writeRequest(ISDMCep, "ConsultaCep", arguments);
    EXPECT_EQ(request.action, "urn:U_SDM-ISDMCep#ConsultaCep");
    // Encoded RPC form: a q1 wrapper carrying encodingStyle, with parameters that are unqualified
    // and each typed by xsi:type.
    EXPECT_EQ(request.body,
              envelopeStart +
                  R"(<q1:ConsultaCep xmlns:q1="urn:U_SDM-ISDMCep" soap:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">)"
                  R"(<pHashAut xsi:type="xsd:string">h</pHashAut><cep xsi:type="xsd:string">01310-100</cep>)"
                  R"(<pInfo xsi:type="xsd:string"/></q1:ConsultaCep>)" +
                  envelopeEnd);
}

TEST_F(CepService, AnEncodedArrayOfRecordsLeavesAMissingBairroEmpty)
{
    // The array holds the two encoded forms: item one is an href to a multi-ref CepStruct with
    // id="1" placed after the response, and item two is written inline.
    const std::string answer = encodedAnswer(
        R"(<NS1:ConsultaCepResponse><return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:CepStruct[2]">)"
        R"(<item href="#1"/><item xsi:type="NS2:CepStruct"><cod_munic xsi:type="xsd:string">3550308</cod_munic>)"
        R"(<cep xsi:type="xsd:string">01310-200</cep><endereco xsi:type="xsd:string">Avenida Paulista, 1000</endereco>)"
        R"(<uf xsi:type="xsd:string">SP</uf><nome_munic xsi:type="xsd:string">São Paulo</nome_munic></item></return>)"
        R"(</NS1:ConsultaCepResponse><NS2:CepStruct id="1" SOAP-ENC:root="0"><cod_munic>3550308</cod_munic>)"
        R"(<cep>01310-100</cep><endereco>Avenida Paulista</endereco><uf>SP</uf><nome_munic>São Paulo</nome_munic>)"
        R"(<bairro>Bela Vista</bairro></NS2:CepStruct>)");
    soap::ObjectArray<CepStruct> records;
    // The href is resolved and the array order is kept, so records[0] is the referenced record and
    // records[1] is the inline one.
    messages.readResponse(answer, ISDMCep, "ConsultaCep", &records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->cep(), "01310-100");
    EXPECT_EQ(records[0]->bairro(), "Bela Vista");
    EXPECT_EQ(records[1]->endereco(), "Avenida Paulista, 1000");
    EXPECT_EQ(records[1]->nome_munic(), "São Paulo");
    // The inline item has no bairro element, so bairro reads back as an empty string.
    EXPECT_EQ(records[1]->bairro(), "");
}

TEST_F(CepService, ARecordWithNothingSetWritesAllSixMembersEmpty)
{
    const CepStruct empty;
    // The record element and every member are qualified with q1, which is bound to the type
    // namespace; unset text members are written as empty elements.
    EXPECT_EQ(soap::XmlWriter().writeDocument(empty),
              R"(<?xml version="1.0" encoding="utf-8"?><q1:CepStruct xmlns:q1="urn:ActionWebService" )"
              R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><q1:cod_munic/><q1:cep/><q1:endereco/><q1:uf/>)"
              R"(<q1:nome_munic/><q1:bairro/></q1:CepStruct>)");
}

TEST_F(CepService, InOutParametersTravelBothWaysAndOutputsOnlyBack)
{
    std::string provider = "dspCep", command = "select 1";
    // count is written as -1. recsOut is output-only, so it is absent from the request.
    std::int32_t count = -1, options = 0, recsOut = 0;
    // Each Variant declares its own xs prefix and takes its type from the value it holds:
    // std::string gives xs:string and int64 gives xs:long.
    soap::Variant params = std::string("p"), ownerData = std::int64_t{5};
    // Seven slots but six elements in the body below: the last slot, RecsOut, only travels back.
    void* arguments[] = {&provider, &count, &options, &command, &params, &ownerData, &recsOut};
    const auto request = messages.writeRequest(ISDMCep, "AS_GetRecords", arguments);
    EXPECT_EQ(request.body,
              envelopeStart +
                  R"(<q1:AS_GetRecords xmlns:q1="urn:U_SDM-ISDMCep" soap:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">)"
                  R"(<ProviderName xsi:type="xsd:string">dspCep</ProviderName><Count xsi:type="xsd:int">-1</Count>)"
                  R"(<Options xsi:type="xsd:int">0</Options><CommandText xsi:type="xsd:string">select 1</CommandText>)"
                  R"(<Params xmlns:xs="http://www.w3.org/2001/XMLSchema" xsi:type="xs:string">p</Params>)"
                  R"(<OwnerData xmlns:xs="http://www.w3.org/2001/XMLSchema" xsi:type="xs:long">5</OwnerData>)"
                  R"(</q1:AS_GetRecords>)" +
                  envelopeEnd);

    // The result is the answer's first value, whatever its name; then the in-out and output
    // parameters by name.
    const std::string answer = encodedAnswer(
        R"(<NS1:AS_GetRecordsResponse><return xsi:type="xsd:string">dados</return><Params xsi:nil="true"/>)"
        R"(<OwnerData xsi:type="xsd:int">6</OwnerData><RecsOut xsi:type="xsd:int">42</RecsOut></NS1:AS_GetRecordsResponse>)");
    soap::Variant result;
    // Null slots are the input-only parameters; only Params, OwnerData and RecsOut are written
    // back.
    void* outArguments[] = {nullptr, nullptr, nullptr, nullptr, &params, &ownerData, &recsOut};
    messages.readResponse(answer, ISDMCep, "AS_GetRecords", &result, outArguments);
    EXPECT_EQ(result, soap::Variant(std::string("dados")));
    // xsi:nil reads back as an empty Variant and replaces the "p" that was sent.
    EXPECT_EQ(params, soap::Variant());
    // The answer typed OwnerData as xsd:int, yet the value compares equal to a Variant holding
    // int64 6.
    EXPECT_EQ(ownerData, soap::Variant(std::int64_t{6}));
    EXPECT_EQ(recsOut, 42);

    // An operation without parameters and one without a result.
    void* none[] = {nullptr};
    // A zero-length span sends no arguments; the check only looks for the wrapper element and its
    // namespace declaration.
    EXPECT_NE(messages.writeRequest(ISDMCep, "AS_GetProviderNames", std::span<void* const>(none, 0))
                  .body.find("<q1:AS_GetProviderNames xmlns:q1=\"urn:U_SDM-ISDMCep\""),
              std::string::npos);
    // AS_Execute has no result descriptor at all, rather than one of an empty type.
    EXPECT_EQ(ISDMCep.operation("AS_Execute")->result, nullptr);
}

}  // namespace
}  // namespace zulka::services
