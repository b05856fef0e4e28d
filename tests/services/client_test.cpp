// Calling operations over HTTP: the client and the zulka-soap command line against a server on
// the loopback address that answers as the real services do.
#include "loopback_server.h"
#include "schema_validator.h"
#include "soap_tool.h"

#include "platform/soap/soap_client.h"
#include "platform/soap/soap_error.h"
#include "services/contracts/contracts.h"
#include "services/registration.h"
#include "services/sampleservice/sampleservice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zulka::services {
namespace {

using namespace contracts;
using sampleservice::interfaces::ICargas;
using test::HttpRequest;
using test::LoopbackServer;

const std::string cargaAnswer =
    R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)"
    R"(<AdicionarCargaResponse xmlns="http://tempuri.org/"><AdicionarCargaResult )"
    R"(xmlns:a="http://schemas.datacontract.org/2004/07/VOZ.WebService" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)"
    R"(<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem> </a:Mensagem><a:Objeto>42</a:Objeto><a:Status>true</a:Status>)"
    R"(</AdicionarCargaResult></AdicionarCargaResponse></s:Body></s:Envelope>)";

const std::string cepAnswer =
    R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" )"
    R"(xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><SOAP-ENV:Body>)"
    R"(<ns1:consultaCEPResponse xmlns:ns1="urn:cep"><return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:string[2]">)"
    R"(<item>Avenida Paulista</item><item>São Paulo</item></return></ns1:consultaCEPResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>)";

std::string fault(const std::string& text)
{
    return R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><s:Fault>)"
           R"(<faultcode>s:Server</faultcode><faultstring>)" + text + R"(</faultstring></s:Fault></s:Body></s:Envelope>)";
}

class Client : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        registerAll();
        sampleservice::registerInterfaces(soap::invokableClassRegistry(), sampleservice::defaultNamespaces());
    }
    static void TearDownTestSuite()
    {
        sampleservice::unregisterInterfaces(soap::invokableClassRegistry());
        unregisterAll();
    }

    // Runs zulka-soap; returns its status, output and messages.
    static std::tuple<int, std::string, std::string> runTool(std::vector<std::string> arguments)
    {
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            soap_tool::run(arguments, out, err, soap::invokableClassRegistry(), soap::remotableTypeRegistry(),
                           [](const char* name) { return std::string(name) == "ZULKA_SOAP_PASSWORD" ? "pa55word" : ""; });
        return {status, out.str(), err.str()};
    }
};

TEST_F(Client, CallsADocumentOperationWithItsActionAndReadsTheResult)
{
    LoopbackServer server([](const HttpRequest&) { return LoopbackServer::response(200, "text/xml; charset=utf-8", cargaAnswer); });
    soap::HttpTransport transport;
    soap::SoapClient client(server.url("/Cargas.svc"), transport);
    soap::Owned<Protocolos4> protocolo;
    protocolo.exchange(std::make_unique<Protocolos4>());
    protocolo.get()->setprotocoloIntegracaoCarga(7);
    soap::ByteArray arquivo = {1, 2};
    std::vector<std::int32_t> codigos = {3};
    void* const arguments[] = {static_cast<soap::OwnedStorage*>(&protocolo), &arquivo, &codigos};
    soap::Owned<RetornoOfint2> result;
    client.call(ICargas, "AdicionarCarga", arguments, static_cast<soap::OwnedStorage*>(&result));

    ASSERT_NE(result.get(), nullptr);
    EXPECT_EQ(result.get()->Objeto(), 42);
    EXPECT_EQ(result.get()->Mensagem(), " ");
    const HttpRequest request = server.requests().at(0);
    EXPECT_EQ(request.headers.at("soapaction"), "\"http://tempuri.org/ICargas/AdicionarCarga\"");
    EXPECT_EQ(request.headers.at("content-type"), "text/xml; charset=utf-8");
    EXPECT_EQ(test::SchemaValidator(ZULKA_SCHEMA_DIR "/sampleservice").bodyErrors("cargas.xsd", request.body), "");
}

TEST_F(Client, FaultsAndHttpFailuresAreErrors)
{
    const struct {
        const char* what;
        std::string reply;
        const char* error;
    } cases[] = {
        {"fault", LoopbackServer::response(500, "text/xml", fault("Carga duplicada")), "SOAP fault s:Server: Carga duplicada"},
        {"not found", LoopbackServer::response(404, "text/html", "<html/>"), "HTTP status 404"},
        {"empty success", LoopbackServer::response(200, "text/xml", ""), "is empty"},
        {"500 without a fault", LoopbackServer::response(500, "text/xml", cargaAnswer), "500 and no fault"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server([&](const HttpRequest&) { return c.reply; });
        soap::HttpTransport transport;
        soap::SoapClient client(server.url(), transport);
        soap::Owned<Protocolos4> protocolo;
        soap::ByteArray arquivo;
        std::vector<std::int32_t> codigos;
        void* const arguments[] = {static_cast<soap::OwnedStorage*>(&protocolo), &arquivo, &codigos};
        soap::Owned<RetornoOfint2> result;
        try {
            client.call(ICargas, "AdicionarCarga", arguments, static_cast<soap::OwnedStorage*>(&result));
            ADD_FAILURE() << "no error";
        } catch (const soap::SoapError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

TEST_F(Client, CommandLineCallsAnyRegisteredOperation)
{
    LoopbackServer server([](const HttpRequest& request) {
        const bool cep = request.headers.at("soapaction") == "\"\"";
        return LoopbackServer::response(200, "text/xml", cep ? cepAnswer : cargaAnswer);
    });
    {
        const auto [status, out, err] =
            runTool({"--endpoint", server.url("/Cargas.svc"), "--user", "operador", "ICargas", "AdicionarCarga",
                     "protocolo=<p><protocoloIntegracaoCarga>7</protocoloIntegracaoCarga></p>",
                     "codigos=<a><int>1</int><int>2</int></a>"});
        EXPECT_EQ(status, 0) << err;
        EXPECT_NE(out.find("<q1:Objeto>42</q1:Objeto>"), std::string::npos) << out;
        EXPECT_NE(out.find("<q1:Mensagem> </q1:Mensagem>"), std::string::npos) << out;
        const HttpRequest request = server.requests().at(0);
        EXPECT_NE(request.body.find(">7</q2:protocoloIntegracaoCarga>"), std::string::npos) << request.body;
        EXPECT_NE(request.body.find("<q3:int>1</q3:int><q3:int>2</q3:int>"), std::string::npos) << request.body;
        EXPECT_EQ(request.headers.at("authorization"), "Basic b3BlcmFkb3I6cGE1NXdvcmQ=");
        EXPECT_EQ(out.find("pa55word") + err.find("pa55word"), 2 * std::string::npos);
    }
    {
        const auto [status, out, err] = runTool({"--endpoint", server.url("/cep"), "ICep", "consultaCEP", "cep=01310-100"});
        EXPECT_EQ(status, 0) << err;
        EXPECT_NE(out.find("<q1:string>Avenida Paulista</q1:string><q1:string>São Paulo</q1:string></return>"),
                  std::string::npos)
            << out;
        EXPECT_NE(server.requests().at(1).body.find("<cep xsi:type=\"xsd:string\">01310-100</cep>"), std::string::npos);
    }
    {
        // A whole envelope as it is, with the operation's action; the answer printed raw.
        const auto file = std::filesystem::temp_directory_path() / ("zulka_soap_request_" + std::to_string(::getpid()));
        std::ofstream(file) << "<envelope-as-written/>";
        const auto [status, out, err] =
            runTool({"--endpoint", server.url("/Cargas.svc"), "--request", file.string(), "ICargas", "AdicionarCarga"});
        std::filesystem::remove(file);
        EXPECT_EQ(status, 0) << err;
        EXPECT_EQ(out, cargaAnswer + "\n");
        EXPECT_EQ(server.requests().at(2).body, "<envelope-as-written/>");
        EXPECT_EQ(server.requests().at(2).headers.at("soapaction"), "\"http://tempuri.org/ICargas/AdicionarCarga\"");
    }
    {
        const auto [status, out, err] = runTool({"--list"});
        EXPECT_EQ(status, 0);
        EXPECT_NE(out.find("ICargas (document/literal, http://tempuri.org/)\n  AdicionarCarga(protocolo: Protocolos, "
                           "arquivo: StreamBody, codigos: ArrayOfint): RetornoOfint\n"),
                  std::string::npos)
            << out;
    }
}

TEST_F(Client, HttpPortsTakeAQueryOrAFormAndAnswerWithTheResultAlone)
{
    LoopbackServer server([](const HttpRequest& request) {
        if (request.method == "GET")
            return LoopbackServer::response(200, "text/xml", R"(<string xmlns="http://tempuri.org/frete/"> R$ 10,00 &amp; taxa</string>)");
        return LoopbackServer::response(
            200, "text/xml",
            R"(<ArrayOfstring xmlns="http://tempuri.org/frete/" xmlns:a="http://schemas.microsoft.com/2003/10/Serialization/Arrays">)"
            R"(<a:string>Brasil</a:string><a:string>Paraguai</a:string></ArrayOfstring>)");
    });
    soap::HttpTransport transport;
    soap::SoapClient client(server.url("/Frete.asmx"), transport);

    std::string cep = "01310-100 &";
    soap::Owned<soap::DecimalHolder> peso;
    peso.exchange(soap::DecimalHolder::parse("1.50"));
    bool urgente = true;
    std::vector<std::int32_t> codigos = {1, -2};
    void* const query[] = {&cep, static_cast<soap::OwnedStorage*>(&peso), &urgente, &codigos};
    std::string valor;
    client.call(sampleservice::interfaces::IFreteGet, "ConsultarFrete", query, &valor);
    EXPECT_EQ(valor, " R$ 10,00 & taxa");
    EXPECT_EQ(server.requests().at(0).target,
              "/Frete.asmx/ConsultarFrete?cep=01310-100%20%26&peso=1.50&urgente=true&codigos=1&codigos=-2");

    UnidadeMedida2 unidade = UnidadeMedida2::M3_ST;
    soap::Owned<soap::DateTimeHolder> desde;
    desde.exchange(soap::DateTimeHolder::parse("2024-05-06T07:08:09-03:00"));
    void* const form[] = {&unidade, static_cast<soap::OwnedStorage*>(&desde)};
    std::vector<std::string> paises;
    client.call(sampleservice::interfaces::IFretePost, "ListarPaises", form, &paises);
    EXPECT_EQ(paises, (std::vector<std::string>{"Brasil", "Paraguai"}));
    const HttpRequest post = server.requests().at(1);
    EXPECT_EQ(post.target, "/Frete.asmx/ListarPaises");
    EXPECT_EQ(post.headers.at("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(post.body, "unidade=M3_ST&desde=2024-05-06T07%3A08%3A09-03%3A00");

    LoopbackServer elsewhere([](const HttpRequest&) {
        return LoopbackServer::response(200, "text/xml", R"(<string xmlns="http://tempuri.org/">x</string>)");
    });
    soap::SoapClient wrong(elsewhere.url(), transport);
    EXPECT_THROW(wrong.call(sampleservice::interfaces::IFreteGet, "ConsultarFrete", query, &valor), soap::SoapError);
}

TEST_F(Client, CommandLineMistakesAreExplained)
{
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"ICargas", "AdicionarCarga"}, "--endpoint is required"},
        {{"--endpoint", "http://127.0.0.1:9/", "INada", "x"}, "no interface INada is registered"},
        {{"--endpoint", "http://127.0.0.1:9/", "ICargas", "Nada"}, "ICargas has no operation Nada"},
        {{"--endpoint", "http://127.0.0.1:9/", "ICargas", "AdicionarCarga", "codigos=<a><int>x</int></a>"},
         "parameter codigos: element int does not hold a valid number"},
        {{"--endpoint", "http://127.0.0.1:9/", "ICargas", "AdicionarCarga", "outro=1"}, "has no parameter outro"},
        {{"--endpoint", "http://127.0.0.1:9/", "--timeout", "-1", "ICargas", "AdicionarCarga"}, "--timeout takes"},
    };
    for (const auto& c : cases) {
        const auto [status, out, err] = runTool(c.arguments);
        EXPECT_EQ(status, 2);
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace zulka::services
