// ICargas requests as they go on the wire, and answers as they are read.
#include "catalog_fixture.h"

#include "platform/soap/soap_error.h"
#include "platform/soap/soap_message.h"
#include "services/cargo/cargo.h"
#include "services/contracts/contracts.h"
#include "services/registration.h"

#include <gtest/gtest.h>

namespace zulka::services {
namespace {

using cargo::interfaces::ICargas;

// Every request body shares this envelope; body() wraps an operation element in it.
const std::string envelopeStart =
    R"(<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" )"
    R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema"><soap:Body>)";
const std::string envelopeEnd = "</soap:Body></soap:Envelope>";
const std::string cargaNs = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";

std::string body(const std::string& operationElement)
{
    return envelopeStart + operationElement + envelopeEnd;
}

// Parses decimal text into a holder that the caller owns.
std::unique_ptr<soap::DecimalHolder> decimal(const char* text)
{
    return soap::DecimalHolder::parse(text);
}

class CargoMessages : public CatalogTest {
protected:

    // Arguments are pointers in the operation's parameter order; only the body of the written
    // message is returned.
    std::string request(const char* operation, std::span<void* const> arguments = {}) const
    {
        return messages.writeRequest(ICargas, operation, arguments).body;
    }
    const soap::SoapMessages messages;
};

TEST_F(CargoMessages, OperationWithoutParametersSendsAnEmptyElement)
{
    // For each parameterless operation, the action is the tempuri ICargas address plus the
    // operation name, and the body is an empty operation element.
    for (const char* operation : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                                  "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}) {
        SCOPED_TRACE(operation);
        const auto written = messages.writeRequest(ICargas, operation, {});
        EXPECT_EQ(written.action, std::string("http://tempuri.org/ICargas/") + operation);
        EXPECT_EQ(written.body, body("<q1:" + std::string(operation) + R"( xmlns:q1="http://tempuri.org/"/>)"));
    }
}

TEST_F(CargoMessages, ProtocolNumbersTravelAsIntItemsOfTheArraysNamespace)
{
    // Each number is written as a q2:int item, with q2 declared on the operation element.
    std::vector<std::int32_t> protocolos = {10, 11};
    void* const arguments[] = {&protocolos};
    EXPECT_EQ(request("AgruparCargas", arguments),
              body(R"(<q1:AgruparCargas xmlns:q1="http://tempuri.org/" )"
                   R"(xmlns:q2="http://schemas.microsoft.com/2003/10/Serialization/Arrays">)"
                   R"(<q1:ProtocoloCargas><q2:int>10</q2:int><q2:int>11</q2:int></q1:ProtocoloCargas></q1:AgruparCargas>)"));
}

TEST_F(CargoMessages, AverbarCargaAlwaysWritesItsEnumerationAndDecimal)
{
    // 0 and −1 are written like any other value, not left out.
    std::int32_t protocolo = 7, codigoBooking = 0, codigoOrdemServico = -1;
    // The empty string is written as an empty element, under the name numeroOrgemServico as it
    // stands.
    std::string numeroBooking = "BK-1", numeroOrdem;  // an empty string is still written
    auto forma = contracts::FormaAverbacaoCTE::Definitiva;
    soap::Owned<soap::DecimalHolder> valor;
    valor.exchange(decimal("1234.50"));
    // Owned values are passed cast to OwnedStorage*, in the same parameter order as the others.
    void* const arguments[] = {&protocolo, &codigoBooking, &numeroBooking, &codigoOrdemServico,
                               &numeroOrdem, &forma, static_cast<soap::OwnedStorage*>(&valor)};
    EXPECT_EQ(request("AverbarCarga", arguments),
              body(R"(<q1:AverbarCarga xmlns:q1="http://tempuri.org/"><q1:protocoloIntegracaoCarga>7</q1:protocoloIntegracaoCarga>)"
                   R"(<q1:codigoBooking>0</q1:codigoBooking><q1:numeroBooking>BK-1</q1:numeroBooking>)"
                   R"(<q1:codigoOrdemServico>-1</q1:codigoOrdemServico><q1:numeroOrgemServico/>)"
                   R"(<q1:forma>Definitiva</q1:forma><q1:novoValorMercadoria>1234.50</q1:novoValorMercadoria></q1:AverbarCarga>)"));

    // Neither may be nil: a missing decimal or a value outside the literals is refused.
    valor.reset();
    EXPECT_THROW(request("AverbarCarga", arguments), soap::SoapError);
    valor.exchange(decimal("1"));
    forma = static_cast<contracts::FormaAverbacaoCTE>(2);
    EXPECT_THROW(request("AverbarCarga", arguments), soap::SoapError);
}

TEST_F(CargoMessages, OnlyAtualizarFaixaTemperaturaSendsNilLimits)
{
    std::string codigo = "F1", descricao;
    soap::Owned<soap::DecimalHolder> inicial, final;
    void* const arguments[] = {&codigo, &descricao, static_cast<soap::OwnedStorage*>(&inicial),
                               static_cast<soap::OwnedStorage*>(&final)};
    // Here the unset decimals are written as xsi:nil elements.
    EXPECT_EQ(request("AtualizarFaixaTemperatura", arguments),
              body(R"(<q1:AtualizarFaixaTemperatura xmlns:q1="http://tempuri.org/"><q1:codigoIntegracao>F1</q1:codigoIntegracao>)"
                   R"(<q1:descricao/><q1:faixaInicial xsi:nil="true"/><q1:faixaFinal xsi:nil="true"/>)"
                   R"(</q1:AtualizarFaixaTemperatura>)"));
    // The same nil arguments make CriarFaixaTemperatura throw.
    EXPECT_THROW(request("CriarFaixaTemperatura", arguments), soap::SoapError);

    // Once set, both operations write the decimals as parsed: "-12" stays "-12".
    inicial.exchange(decimal("-18.5"));
    final.exchange(decimal("-12"));
    for (const char* operation : {"CriarFaixaTemperatura", "AtualizarFaixaTemperatura"}) {
        SCOPED_TRACE(operation);
        EXPECT_EQ(request(operation, arguments),
                  body("<q1:" + std::string(operation) + R"( xmlns:q1="http://tempuri.org/">)"
                       R"(<q1:codigoIntegracao>F1</q1:codigoIntegracao><q1:descricao/>)"
                       R"(<q1:faixaInicial>-18.5</q1:faixaInicial><q1:faixaFinal>-12</q1:faixaFinal></q1:)" +
                       operation + ">"));
    }
}

// The cargo toll voucher is written in its own namespace with its own members.
TEST_F(CargoMessages, ObjectParametersAreQualifiedByTheirTypesNamespace)
{
    soap::Owned<cargo::ValePedagio2> vale;
    vale.exchange(std::make_unique<cargo::ValePedagio2>());
    vale.get()->setNumeroValePedagio("VP-9");
    vale.get()->setTipoIntegradora(cargo::TipoIntegracao::Deca);
    void* const arguments[] = {static_cast<soap::OwnedStorage*>(&vale)};
    // The parameter element is qualified by q1, while its members use q2, declared on the
    // operation element for the cargo namespace. Only the two members that were set appear.
    EXPECT_EQ(request("IntegrarValePedagioCarga", arguments),
              body(R"(<q1:IntegrarValePedagioCarga xmlns:q1="http://tempuri.org/" xmlns:q2=")" + cargaNs + R"(">)"
                   R"(<q1:integracaoValePedagio><q2:NumeroValePedagio>VP-9</q2:NumeroValePedagio>)"
                   R"(<q2:TipoIntegradora>Deca</q2:TipoIntegradora></q1:integracaoValePedagio></q1:IntegrarValePedagioCarga>)"));
}

// Wraps a result in OperationResponse and OperationResult elements, declaring the a: and i:
// prefixes that result texts use.
std::string answer(const std::string& operation, const std::string& result)
{
    return R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><)" + operation +
           R"(Response xmlns="http://tempuri.org/"><)" + operation +
           R"(Result xmlns:a="http://schemas.datacontract.org/2004/07/VOZ.WebService" )"
           R"(xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)" +
           result + "</" + operation + "Result></" + operation + "Response></s:Body></s:Envelope>";
}

TEST_F(CargoMessages, AnswerWithoutObjetoKeepsItUnsetAndReadsStatus)
{
    soap::Owned<cargo::RetornoOfProtocolosVQbIXuKl2> result;
    messages.readResponse(answer("AdicionarCarga", "<a:CodigoMensagem>300</a:CodigoMensagem>"
                                                   "<a:Mensagem>Carga recusada</a:Mensagem><a:Status>false</a:Status>"),
                          ICargas, "AdicionarCarga", static_cast<soap::OwnedStorage*>(&result));
    ASSERT_NE(result.get(), nullptr);
    const auto& retorno = *result.get();
    // The absent Objeto stays null and unspecified, while Status is specified as false.
    // DataRetorno, which is absent, stays unspecified.
    EXPECT_EQ(retorno.Objeto(), nullptr);
    EXPECT_FALSE(retorno.Objeto_Specified());
    EXPECT_TRUE(retorno.Status_Specified());
    EXPECT_FALSE(retorno.Status());
    EXPECT_EQ(retorno.CodigoMensagem(), 300);
    EXPECT_EQ(retorno.Mensagem(), "Carga recusada");
    EXPECT_FALSE(retorno.DataRetorno_Specified());

    // With the payload: a page of the cargo service's toll vouchers, read from their namespace.
    soap::Owned<cargo::RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2> page;
    // Itens holds one full voucher and one nil voucher in the c: namespace; the nil one is read as
    // a null entry, so the count stays 2.
    messages.readResponse(
        answer("BuscarDetalhesValePedagio",
               R"(<a:Objeto><a:Itens xmlns:c=")" + cargaNs + R"("><c:ValePedagio><c:NumeroValePedagio>VP-1</c:NumeroValePedagio>)"
               R"(<c:ValorTotalValePedagio>10.25</c:ValorTotalValePedagio></c:ValePedagio><c:ValePedagio i:nil="true"/>)"
               R"(</a:Itens><a:NumeroTotalDeRegistro>40</a:NumeroTotalDeRegistro></a:Objeto><a:Status>true</a:Status>)"),
        ICargas, "BuscarDetalhesValePedagio", static_cast<soap::OwnedStorage*>(&page));
    ASSERT_NE(page.get(), nullptr);
    ASSERT_NE(page.get()->Objeto(), nullptr);
    const auto& itens = page.get()->Objeto()->Itens();
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0]->NumeroValePedagio(), "VP-1");
    // The decimal keeps its text "10.25".
    EXPECT_EQ(itens[0]->ValorTotalValePedagio()->toString(), "10.25");
    EXPECT_EQ(itens[1], nullptr);
    EXPECT_EQ(page.get()->Objeto()->NumeroTotalDeRegistro(), 40);
    EXPECT_TRUE(page.get()->Status());
}

}  // namespace
}  // namespace zulka::services
