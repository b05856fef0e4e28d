// Requests and responses of registered interfaces: document/literal wrapped and RPC/encoded.
#include "platform/soap/invokable_registry.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/soap_message.h"
#include "services/contracts/contracts.h"
#include "services/sampleservice/sampleservice.h"
#include "services/registration.h"
#include "schema_validator.h"

#include "platform/soap/xml_tree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zulka::services {
namespace {

using namespace contracts;
using sampleservice::interfaces::ICargas;
using sampleservice::interfaces::ICep;
using soap::MemberKind;

const std::string tns = "http://tempuri.org/";
const std::string cargaNs = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";
const std::string arraysNs = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
// The exact envelope prefix the writer must produce, including the declaration and the soap, xsi
// and xsd prefixes. Request bodies are compared with it byte for byte.
const std::string envelopeStart =
    R"(<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" )"
    R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema"><soap:Body>)";
const std::string envelopeEnd = "</soap:Body></soap:Envelope>";

class Messages : public ::testing::Test {
protected:
    // Registers the contracts and then the sample interfaces in the shared invokable registry once
    // per suite. TearDownTestSuite undoes the two steps in reverse order.
    static void SetUpTestSuite()
    {
        registerAll();
        sampleservice::registerInterfaces(soap::invokableClassRegistry(),
                                          sampleservice::defaultNamespaces().withEnvironment());
    }
    static void TearDownTestSuite()
    {
        sampleservice::unregisterInterfaces(soap::invokableClassRegistry());
        unregisterAll();
    }
    // Checks a written document/literal request against the service's generated schema.
    static void expectValid(const std::string& envelope)
    {
        // bodyErrors returns an empty string when the SOAP body matches cargas.xsd, and the error
        // text otherwise.
        test::SchemaValidator validator(ZULKA_SCHEMA_DIR "/sampleservice");
        EXPECT_EQ(validator.bodyErrors("cargas.xsd", envelope), "") << envelope;
    }
    // Default-constructed. The bare-registry test instead builds its own SoapMessages over a local
    // registry.
    const soap::SoapMessages messages;
};

TEST_F(Messages, GeneratedRegistrationCarriesTheDescriptionsValues)
{
    const auto& cargas = soap::invokableClassRegistry().get(ICargas);
    // The GUID is checked on the ICargas value itself, not on the registry entry.
    EXPECT_EQ(ICargas.guid, "{6F2B3C1A-0000-4000-8000-000000000001}");
    EXPECT_EQ(cargas.ns, tns);
    EXPECT_EQ(cargas.encoding, "utf-8");
    EXPECT_TRUE(cargas.document);
    EXPECT_EQ(cargas.soapAction("AdicionarCarga"), "http://tempuri.org/ICargas/AdicionarCarga");
    EXPECT_EQ(cargas.method("AdicionarCarga")->returnName, "AdicionarCargaResult");
    // The result flags must equal exactly mfNillable, with no other bit set.
    EXPECT_EQ(cargas.method("AdicionarCarga")->resultFlags, soap::mfNillable);
    EXPECT_EQ(cargas.param("AdicionarCarga", "protocolo")->ns, cargaNs);
    // Array items of codigos are named "int". That is where the q3:int elements of the written
    // request come from.
    EXPECT_EQ(cargas.param("AdicionarCarga", "codigos")->itemName, "int");
    // The result element's namespace differs from the interface namespace tns.
    EXPECT_EQ(cargas.param("AdicionarCarga", "AdicionarCargaResult")->ns,
              "http://schemas.datacontract.org/2004/07/VOZ.WebService");
    const auto& cep = soap::invokableClassRegistry().get(ICep);
    // ICep is RPC-style: it has an empty action and a result named "return" instead of
    // AdicionarCargaResult's pattern.
    EXPECT_FALSE(cep.document);
    EXPECT_EQ(cep.soapAction("consultaCEP"), "");
    EXPECT_EQ(cep.method("consultaCEP")->returnName, "return");
}

TEST_F(Messages, DocumentRequestWrapsParametersInTheOperationElement)
{
    // exchange installs a newly made Protocolos4 as the owned object.
    soap::Owned<Protocolos4> protocolo;
    protocolo.exchange(std::make_unique<Protocolos4>());
    protocolo.get()->setprotocoloIntegracaoCarga(7);
    soap::ByteArray arquivo = {0, 1, 2, 3};
    std::vector<std::int32_t> codigos = {1, 2};
    // Arguments go in parameter order as untyped pointers. The owned class parameter is cast to
    // its OwnedStorage base first, so the void* points at that subobject, while plain values are
    // passed by address.
    void* const arguments[] = {static_cast<soap::OwnedStorage*>(&protocolo), &arquivo, &codigos};

    const auto request = messages.writeRequest(ICargas, "AdicionarCarga", arguments);
    EXPECT_EQ(request.action, "http://tempuri.org/ICargas/AdicionarCarga");
    // The three namespaces are declared on the operation element as q1 to q3. The bytes 0,1,2,3
    // become the base64 text "AAECAw==" (three bytes to AAEC, the last byte padded to Aw==).
    EXPECT_EQ(request.body, envelopeStart + R"(<q1:AdicionarCarga xmlns:q1="http://tempuri.org/" xmlns:q2=")" +
                                cargaNs + R"(" xmlns:q3=")" + arraysNs + R"(">)" +
                                R"(<q1:protocolo><q2:protocoloIntegracaoCarga>7</q2:protocoloIntegracaoCarga></q1:protocolo>)" +
                                R"(<q1:arquivo>AAECAw==</q1:arquivo>)" +
                                R"(<q1:codigos><q3:int>1</q3:int><q3:int>2</q3:int></q1:codigos></q1:AdicionarCarga>)" + envelopeEnd);
    expectValid(request.body);

    // Null parameters travel as nil.
    soap::Owned<Protocolos4> none;
    // An Owned with no object stands for a null parameter. The resulting nil element must still
    // satisfy the schema.
    void* const nulls[] = {static_cast<soap::OwnedStorage*>(&none), &arquivo, &codigos};
    expectValid(messages.writeRequest(ICargas, "AdicionarCarga", nulls).body);
    // A hand-written body with codigos before protocolo and arquivo missing must fail validation,
    // which shows the validator actually rejects a bad body.
    EXPECT_NE(test::SchemaValidator(ZULKA_SCHEMA_DIR "/sampleservice")
                  .bodyErrors("cargas.xsd", envelopeStart + R"(<q1:AdicionarCarga xmlns:q1="http://tempuri.org/"><q1:codigos/>)"
                                                            R"(<q1:protocolo/></q1:AdicionarCarga>)" + envelopeEnd),
              "");

    // One argument for a three-parameter operation is refused instead of being read past the end
    // of the array.
    void* const tooFew[] = {static_cast<soap::OwnedStorage*>(&protocolo)};
    EXPECT_THROW(messages.writeRequest(ICargas, "AdicionarCarga", tooFew), soap::SoapError);
    // The same arguments under the name RemoverCarga are refused as well.
    EXPECT_THROW(messages.writeRequest(ICargas, "RemoverCarga", arguments), soap::SoapError);
}

TEST_F(Messages, DocumentResponseIsReadFromTheReturnElement)
{
    // The result uses a default namespace for the wrapper and the a and i prefixes inside the
    // result, not the prefixes the writer uses.
    const std::string response =
        R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)"
        R"(<AdicionarCargaResponse xmlns="http://tempuri.org/"><AdicionarCargaResult )"
        R"(xmlns:a="http://schemas.datacontract.org/2004/07/VOZ.WebService" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)"
        R"(<a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno i:nil="true"/><a:Mensagem>ok</a:Mensagem>)"
        R"(<a:Objeto>42</a:Objeto><a:Status>true</a:Status></AdicionarCargaResult></AdicionarCargaResponse></s:Body></s:Envelope>)";
    soap::Owned<RetornoOfint2> result;
    messages.readResponse(response, ICargas, "AdicionarCarga", static_cast<soap::OwnedStorage*>(&result));
    ASSERT_NE(result.get(), nullptr);
    EXPECT_EQ(result.get()->CodigoMensagem(), 200);
    // DataRetorno is nil yet counts as specified.
    EXPECT_TRUE(result.get()->DataRetorno_Specified());
    EXPECT_EQ(result.get()->Objeto(), 42);
    EXPECT_TRUE(result.get()->Status());
}

// Builds a response where header goes before the Body and the wrapper and result namespaces can be
// varied. The result holds only Objeto, with the value 42.
std::string cargaResponse(const std::string& header, const std::string& wrapperNamespace,
                          const std::string& resultNamespace = "http://schemas.datacontract.org/2004/07/VOZ.WebService")
{
    return R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">)" + header +
           R"(<s:Body><AdicionarCargaResponse xmlns=")" + wrapperNamespace + R"("><AdicionarCargaResult xmlns:a=")" +
           resultNamespace + R"("><a:Objeto>42</a:Objeto></AdicionarCargaResult></AdicionarCargaResponse></s:Body></s:Envelope>)";
}

// With only the interface and its document option registered, the result element is still found by
// the method name followed by Result.
TEST_F(Messages, DocumentResultIsFoundByItsConventionalNameWithoutMethodInformation)
{
    soap::TInvokableClassRegistry bare;  // as services that register no method information
    bare.RegisterInterface(ICargas, tns, "utf-8");
    // ioDocument makes the reader treat the interface as document/literal even without method
    // information.
    bare.RegisterInvokeOptions(ICargas, soap::InvokeOption::ioDocument);
    soap::Owned<RetornoOfint2> result;
    soap::SoapMessages(bare).readResponse(cargaResponse("", tns), ICargas, "AdicionarCarga",
                                          static_cast<soap::OwnedStorage*>(&result));
    ASSERT_NE(result.get(), nullptr);
    EXPECT_EQ(result.get()->Objeto(), 42);
}

TEST_F(Messages, HeadersThatMustBeUnderstoodAndMisplacedNamespacesAreErrors)
{
    // Both "1" and "true" mark a header that must be understood, while "0", or an actor naming
    // another node, lets it be ignored.
    const std::string mustUnderstand =
        R"(<s:Header><t:Transaction xmlns:t="urn:t" s:mustUnderstand="1">5</t:Transaction></s:Header>)";
    const struct {
        const char* what;
        std::string body;
        const char* error;  // null: read
    } cases[] = {
        {"mustUnderstand=1", cargaResponse(mustUnderstand, tns), "MustUnderstand"},
        {"mustUnderstand=true", cargaResponse(R"(<s:Header><t:T xmlns:t="urn:t" s:mustUnderstand="true"/></s:Header>)", tns),
         "MustUnderstand"},
        {"mustUnderstand=0", cargaResponse(R"(<s:Header><t:T xmlns:t="urn:t" s:mustUnderstand="0"/></s:Header>)", tns), nullptr},
        {"for another actor", cargaResponse(R"(<s:Header><t:T xmlns:t="urn:t" s:actor="urn:other" s:mustUnderstand="1"/></s:Header>)", tns),
         nullptr},
        {"response element in another namespace", cargaResponse("", "http://tempuri.org/other/"), "another namespace"},
        {"result members in another namespace", cargaResponse("", tns, "urn:renamed"), "another namespace"},
    };
    // Each case either must read Objeto 42 or must fail with its fragment, depending on whether
    // error is null.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh storage per case, so a result from an earlier case cannot satisfy a later one.
        soap::Owned<RetornoOfint2> result;
        try {
            messages.readResponse(c.body, ICargas, "AdicionarCarga", static_cast<soap::OwnedStorage*>(&result));
            if (c.error != nullptr)
                ADD_FAILURE() << "accepted";
            else
                EXPECT_EQ(result.get()->Objeto(), 42);
        } catch (const soap::SoapError& error) {
            if (c.error == nullptr)
                ADD_FAILURE() << error.what();
            else
                EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

TEST_F(Messages, EachInterfaceHasAWsdlOfItsStyle)
{
    const struct {
        const char* file;
        const char* style;
        const char* use;
        const char* action;
    } cases[] = {{"ICargas.wsdl", "document", "literal", "http://tempuri.org/ICargas/AdicionarCarga"},
                 {"ICep.wsdl", "rpc", "encoded", ""}};
    constexpr std::string_view wsdl = "http://schemas.xmlsoap.org/wsdl/";
    constexpr std::string_view soapBinding = "http://schemas.xmlsoap.org/wsdl/soap/";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The WSDL is read whole into a string, because XmlTree parses text.
        std::ifstream in(std::string(ZULKA_SCHEMA_DIR "/sampleservice/") + c.file);
        std::stringstream content;
        content << in.rdbuf();
        const std::string text = content.str();
        const soap::XmlTree tree(text);
        const soap::XmlNode& root = tree.root();
        ASSERT_TRUE(root.is(wsdl, "definitions"));
        // Scans the top-level children of definitions for the first wsdl:binding.
        const soap::XmlNode* binding = root.firstElement();
        while (binding != nullptr && !binding->is(wsdl, "binding"))
            binding = binding->nextElement();
        ASSERT_NE(binding, nullptr);
        // The binding's first child is soap:binding, whose unqualified style attribute gives the
        // interface's style.
        EXPECT_EQ(binding->firstElement()->attribute("", "style")->value, c.style);
        // The second child of the binding is taken as the operation element, and its first child
        // must be soap:operation.
        const soap::XmlNode* operation = binding->firstElement()->nextElement();
        const soap::XmlNode* soapOperation = operation->firstElement();
        ASSERT_TRUE(soapOperation->is(soapBinding, "operation"));
        EXPECT_EQ(soapOperation->attribute("", "soapAction")->value, c.action);
        // The element after soap:operation has a first child whose use attribute must match the
        // interface.
        EXPECT_EQ(soapOperation->nextElement()->firstElement()->attribute("", "use")->value, c.use);
    }
}

TEST_F(Messages, FaultsAndResponsesWithoutAResultAreErrors)
{
    soap::Owned<RetornoOfint2> result;
    // One storage is reused across cases, since every case must throw before it is filled.
    void* storage = static_cast<soap::OwnedStorage*>(&result);
    const struct {
        std::string body;
        const char* error;
    } cases[] = {
        {R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><s:Fault>)"
         R"(<faultcode>s:Client</faultcode><faultstring>Carga inválida</faultstring></s:Fault></s:Body></s:Envelope>)",
         "SOAP fault s:Client: Carga inválida"},
        {R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><AdicionarCargaResponse xmlns="http://tempuri.org/"/></s:Body></s:Envelope>)",
         "holds no result"},
        {R"(<Envelope xmlns="urn:other"/>)", "not a SOAP 1.1 envelope"},
        {R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"/>)", "no SOAP body"},
    };
    // The fault case expects its message built from faultcode and faultstring: "SOAP fault
    // s:Client: Carga inválida".
    for (const auto& c : cases) {
        try {
            messages.readResponse(c.body, ICargas, "AdicionarCarga", storage);
            ADD_FAILURE() << "accepted: " << c.body;
        } catch (const soap::SoapError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

TEST_F(Messages, RpcEncodedRequestAndArrayResult)
{
    std::string cep = "01310-100";
    void* const arguments[] = {&cep};
    // In RPC/encoded style the operation element is in urn:cep and carries encodingStyle.
    // Parameters are unqualified and each carries an xsi:type.
    const auto request = messages.writeRequest(ICep, "consultaCEP", arguments);
    EXPECT_EQ(request.action, "");
    EXPECT_EQ(request.body, envelopeStart +
                                R"(<q1:consultaCEP xmlns:q1="urn:cep" soap:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">)"
                                R"(<cep xsi:type="xsd:string">01310-100</cep></q1:consultaCEP>)" + envelopeEnd);

    // The second item has no xsi:type and is still read as a string, from the array's declared
    // item type.
    const std::string response =
        R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" )"
        R"(xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><SOAP-ENV:Body>)"
        R"(<ns1:consultaCEPResponse xmlns:ns1="urn:cep"><return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:string[2]">)"
        R"(<item xsi:type="xsd:string">Avenida Paulista</item><item>São Paulo</item></return></ns1:consultaCEPResponse>)"
        R"(</SOAP-ENV:Body></SOAP-ENV:Envelope>)";
    std::vector<std::string> result;
    // A string array is stored as a plain vector passed by address, not through OwnedStorage.
    messages.readResponse(response, ICep, "consultaCEP", &result);
    EXPECT_EQ(result, (std::vector<std::string>{"Avenida Paulista", "São Paulo"}));
}

// An RPC/encoded answer of ICep; body goes inside the Body element.
std::string encodedAnswer(const std::string& body)
{
    return R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" )"
           R"(xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
           R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:ns1="urn:cep"><SOAP-ENV:Body>)" +
           body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

TEST_F(Messages, EncodedAnswersFollowReferencesOffsetsAndPositions)
{
    // An href "#id" follows to the multiRef with that id, wherever it stands, and the blanks in "
    // a " are kept. An offset of [2] with declared length 5 places c and d at indexes 2 and 3,
    // leaving the rest empty. Explicit positions [1] and [3] in length 4 do the same.
    const struct {
        const char* what;
        std::string body;
        std::vector<std::string> expected;
    } arrays[] = {
        {"result by reference, items by reference",
         R"(<ns1:consultaCEPResponse><return href="#id0"/></ns1:consultaCEPResponse>)"
         R"(<multiRef id="id0" SOAP-ENC:root="0" SOAP-ENC:arrayType="xsd:string[2]"><item href="#id1"/><item>b</item></multiRef>)"
         R"(<multiRef id="id1" SOAP-ENC:root="0" xsi:type="xsd:string"> a </multiRef>)",
         {" a ", "b"}},
        {"references before the response",
         R"(<multiRef id="r" SOAP-ENC:root="0"><i>x</i></multiRef><ns1:consultaCEPResponse><return href="#r"/></ns1:consultaCEPResponse>)",
         {"x"}},
        {"offset and declared length",
         R"(<ns1:consultaCEPResponse><return SOAP-ENC:arrayType="xsd:string[5]" SOAP-ENC:offset="[2]"><i>c</i><i>d</i></return></ns1:consultaCEPResponse>)",
         {"", "", "c", "d", ""}},
        {"sparse positions",
         R"(<ns1:consultaCEPResponse><return SOAP-ENC:arrayType="xsd:string[4]"><i SOAP-ENC:position="[1]">b</i><i SOAP-ENC:position="[3]">d</i></return></ns1:consultaCEPResponse>)",
         {"", "b", "", "d"}},
    };
    for (const auto& c : arrays) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> result;
        messages.readResponse(encodedAnswer(c.body), ICep, "consultaCEP", &result);
        EXPECT_EQ(result, c.expected);
    }

    // The result and its nested Cidade both arrive by reference, so following an href applies to
    // members too, not only to the result.
    soap::Owned<Endereco2> endereco;
    messages.readResponse(encodedAnswer(R"(<ns1:consultaEnderecoResponse><return href="#e"/></ns1:consultaEnderecoResponse>)"
                                        R"(<multiRef id="e" SOAP-ENC:root="0"><Bairro>Centro</Bairro><Cidade href="#c"/></multiRef>)"
                                        R"(<multiRef id="c" SOAP-ENC:root="0"><Descricao>Curitiba</Descricao><IBGE>4106902</IBGE></multiRef>)"),
                          ICep, "consultaEndereco", static_cast<soap::OwnedStorage*>(&endereco));
    ASSERT_NE(endereco.get(), nullptr);
    EXPECT_EQ(endereco.get()->Bairro(), "Centro");
    ASSERT_NE(endereco.get()->Cidade(), nullptr);
    EXPECT_EQ(endereco.get()->Cidade()->IBGE(), 4106902);
}

TEST_F(Messages, EncodedAnswersThatReferToNothingOrOverflowAreErrors)
{
    // More items than the declared length, a position lower than the one before it, and a
    // two-dimensional offset such as [1,2] are each refused.
    const struct {
        const char* what;
        const char* operation;
        std::string body;
        const char* error;
    } cases[] = {
        {"result refers to nothing", "consultaCEP",
         R"(<ns1:consultaCEPResponse><return href="#missing"/></ns1:consultaCEPResponse>)", "does not hold"},
        {"no result at all", "consultaCEP", R"(<ns1:consultaCEPResponse/>)", "holds no result"},
        {"more items than declared", "consultaCEP",
         R"(<ns1:consultaCEPResponse><return SOAP-ENC:arrayType="xsd:string[1]"><i>a</i><i>b</i></return></ns1:consultaCEPResponse>)",
         "more items than it declares"},
        {"positions going back", "consultaCEP",
         R"(<ns1:consultaCEPResponse><return><i SOAP-ENC:position="[2]">a</i><i SOAP-ENC:position="[1]">b</i></return></ns1:consultaCEPResponse>)",
         "invalid position"},
        {"two dimensions", "consultaCEP",
         R"(<ns1:consultaCEPResponse><return SOAP-ENC:offset="[1,2]"><i>a</i></return></ns1:consultaCEPResponse>)", "invalid offset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> strings;
        soap::Owned<Endereco2> endereco;
        // The result storage is chosen to match the operation's return type: a string vector for
        // consultaCEP, an owned Endereco2 otherwise.
        void* result = std::string_view(c.operation) == "consultaCEP" ? static_cast<void*>(&strings)
                                                                     : static_cast<soap::OwnedStorage*>(&endereco);
        try {
            messages.readResponse(encodedAnswer(c.body), ICep, c.operation, result);
            ADD_FAILURE() << "accepted";
        } catch (const soap::SoapError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace zulka::services
