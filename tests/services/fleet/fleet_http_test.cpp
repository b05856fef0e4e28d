// The fleet service's plain HTTP ports over the runtime's transport, against a loopback server
// that answers as the service does: the request line or form it receives, the answer read.
#include "fleet_fixture.h"
#include "loopback_server.h"

#include "platform/soap/soap_client.h"
#include "services/fleet/fleet.h"

namespace zulka::services {
namespace {

using namespace fleet;
using test::HttpRequest;
using test::LoopbackServer;

TEST_F(RegisteredServices, FleetHttpPortsCallTheOperationsPathWithTheirFields)
{
    // A canned answer: one Anomalia with one ItemAnomalia whose QtdeDevolvida is nil and whose
    // weights are decimals.
    const std::string anomalias =
        R"(<?xml version="1.0" encoding="utf-8"?><ArrayOfAnomalia xmlns=")" + fleetNamespace +
        R"("><Anomalia><TipoRetorno>2</TipoRetorno><Motivo>Avaria</Motivo><IdSetor>1</IdSetor><IdArea>0</IdArea>)"
        R"(<IdUsuario>0</IdUsuario><IdOperador>0</IdOperador><IdViagem>9</IdViagem><DevolucaoContabil>true</DevolucaoContabil>)"
        R"(<ItensDevolvidos><ItemAnomalia><Codigo>X1</Codigo><QtdeDevolvida xsi:nil="true" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"/>)"
        R"(<PesoBrutoDevolvido>1.25</PesoBrutoDevolvido><PesoLiquidoDevolvido>1.2</PesoLiquidoDevolvido><IdSetor>0</IdSetor>)"
        R"(<IdArea>0</IdArea></ItemAnomalia></ItensDevolvidos></Anomalia></ArrayOfAnomalia>)";
    // Answers every request with 200. A GravarLog call gets an empty body because that operation
    // has no result; every other call gets the canned array.
    LoopbackServer server([&](const HttpRequest& request) {
        const bool log = request.target.find("/GravarLog") != std::string::npos;
        return LoopbackServer::response(200, "text/xml; charset=utf-8", log ? std::string() : anomalias);
    });
    soap::HttpTransport transport;
    // The client URL is the service path, and each operation name is appended to it as a path
    // segment (see the targets below).
    soap::SoapClient client(server.url("/sivirafull/Service.asmx"), transport);

    // Values chosen so they need escaping: '@', a space and '/'.
    std::string login = "erp", senha = "p@ss word", cnpj = "12.345.678/0001-90", fechadas = "true",
                canceladas = "false", horas = "24";
    void* arguments[] = {&login, &senha, &cnpj, &fechadas, &canceladas, &horas};
    // Expected encoding: '@' becomes %40, the space becomes %20 rather than '+', and '/' becomes
    // %2F, while '.' and '-' stay as they are.
    const std::string fields = "Login=erp&Senha=p%40ss%20word&CNPJEmissor=12.345.678%2F0001-90&viagemFechadas=true&"
                               "viagensCanceladas=false&periodoHoras=24";
    // The same call goes over GET and then over POST, which makes requests[0] and requests[1].
    for (const auto* port : {&interfaces::SiviraFullWebServiceHttpGet, &interfaces::SiviraFullWebServiceHttpPost}) {
        SCOPED_TRACE(std::string(port->name));
        soap::ObjectArray<Anomalia> result;
        client.call(*port, "RetornarAnomalias", arguments, &result);
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(result[0]->Motivo(), "Avaria");
        EXPECT_EQ(result[0]->IdViagem(), 9);
        ASSERT_EQ(result[0]->ItensDevolvidos().size(), 1u);
        // A nil decimal reads back as a null pointer, not as zero.
        EXPECT_EQ(result[0]->ItensDevolvidos()[0]->QtdeDevolvida(), nullptr);
        // The decimal is written back as "1.25", the same text the answer carried.
        EXPECT_EQ(result[0]->ItensDevolvidos()[0]->PesoBrutoDevolvido()->toString(), "1.25");
    }
    // The newline in Texto must be sent as %0A.
    std::string texto = "linha 1\nlinha 2", arquivo = "erp.log";
    void* log[] = {&login, &senha, &texto, &arquivo};
    client.call(interfaces::SiviraFullWebServiceHttpPost, "GravarLog", log, nullptr);

    const auto requests = server.requests();
    // Two RetornarAnomalias calls plus the GravarLog call.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/sivirafull/Service.asmx/RetornarAnomalias?" + fields);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].target, "/sivirafull/Service.asmx/RetornarAnomalias");
    EXPECT_EQ(requests[1].headers.at("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[1].body, fields);
    EXPECT_EQ(requests[2].body, "Login=erp&Senha=p%40ss%20word&Texto=linha%201%0Alinha%202&Arquivo=erp.log");
    // Header names are stored in lower case, and no HTTP request carries a SOAPAction header.
    for (const auto& request : requests)
        EXPECT_EQ(request.headers.count("soapaction"), 0u);
}

}  // namespace
}  // namespace zulka::services
