// ICargas against a peer that gSOAP generates from the WSDL we emit, over the real transport on a
// loopback port: one operation per registration rule. The peer answers with what it read, so
// each answer, compared member by member with what was sent or expected, shows both directions.
#include "catalog_fixture.h"
#include "peer_process.h"
#include "sample_objects.h"

#include "platform/soap/soap_client.h"
#include "services/cargo/cargo.h"
#include "services/contracts/contracts.h"
#include "services/registration.h"

#include <gtest/gtest.h>

namespace zulka::services {
namespace {

using cargo::interfaces::ICargas;
using RetornoOfboolean = contracts::RetornoOfboolean2;

// Shorthand for a default-constructed object held by a unique_ptr, used to build both the values
// sent and the values expected.
template <class T>
std::unique_ptr<T> make()
{
    return std::make_unique<T>();
}

// Fixture that runs one peer process per test; each call connects again to that peer's URL.
class CargoPeer : public CatalogTest {
protected:

    // Starts a peer that serves `requests` calls of this test; call() posts to it.
    void startPeer(int requests) { peer_ = std::make_unique<test::PeerProcess>(ZULKA_CARGO_PEER_SERVER, requests); }

    // Posts an ICargas operation to the peer and takes ownership of the decoded result out of the
    // Owned storage. The arguments are pointers to the values, in the operation's parameter order.
    // A missing result is recorded as a failure naming the operation, and null is returned so that
    // the caller's ASSERT stops the test.
    template <class Result>
    std::unique_ptr<Result> call(const char* operation, std::span<void* const> arguments = {})
    {
        // Each call gets a fresh transport and client, so calls share no connection state.
        soap::HttpTransport transport;
        soap::SoapClient client(peer_->url(), transport);
        soap::Owned<Result> result;
        client.call(ICargas, operation, arguments, static_cast<soap::OwnedStorage*>(&result));
        auto answer = result.exchange(nullptr);
        EXPECT_NE(answer, nullptr) << operation;
        return answer;
    }

    // Set by startPeer and dereferenced by call(), so each test starts the peer before its first
    // call.
    std::unique_ptr<test::PeerProcess> peer_;
};

// Builds the envelope that the peer returns through succeeded(): Status is true, and code, message
// and date are set only when given. A code of 0 or a null string leaves that member unset,
// matching members the peer never writes.
std::unique_ptr<RetornoOfboolean> booleanAnswer(std::int32_t codigo, const char* mensagem, const char* dataRetorno)
{
    auto expected = make<RetornoOfboolean>();
    if (codigo != 0)
        expected->setCodigoMensagem(codigo);
    if (mensagem != nullptr)
        expected->setMensagem(mensagem);
    if (dataRetorno != nullptr)
        expected->setDataRetorno(dataRetorno);
    expected->setStatus(true);
    return expected;
}

TEST_F(CargoPeer, OperationWithoutParametersReadsTheServersEnvelope)
{
    // This test makes one call, so the peer serves one request.
    startPeer(1);
    const auto answer = call<cargo::RetornoOfArrayOfCargaVQbIXuKl2>("BuscarCargasPorTransportador");
    ASSERT_NE(answer, nullptr);

    // Mirrors the peer's fixed answer value by value; firstDifference returns "" when every member
    // matches.
    cargo::RetornoOfArrayOfCargaVQbIXuKl2 expected;
    auto carga = make<cargo::Carga4>();
    carga->setCargaDePreCarga(false);
    carga->setDataCriacaoCarga(" ");
    carga->setNumeroCarga("C-77");
    carga->setProtocolo(77);
    soap::ObjectArray<cargo::Carga4> itens;
    itens.append(std::move(carga));
    expected.setCodigoMensagem(200);
    expected.setDataRetorno("15/12/2026 09:00:00");
    expected.setMensagem("");
    expected.setObjeto(std::move(itens));
    expected.setStatus(true);
    EXPECT_EQ(test::firstDifference(expected, *answer), "");
}

TEST_F(CargoPeer, IntBooleanAndStringParametersArriveAsSent)
{
    // The bookings cover empty text, leading, inner and trailing spaces, and markup characters
    // with non-ASCII letters, all of which must survive escaping in both directions.
    const char* bookings[] = {"", "  a  b ", "Ação <&> \"ç\""};
    // One InformarSeparacaoMercadoria call, plus one call for each booking.
    startPeer(1 + 3);

    std::int32_t protocolo = -5, percentual = 75;
    bool confirmada = true;
    void* const separacao[] = {&protocolo, &percentual, &confirmada};
    const auto answer = call<RetornoOfboolean>("InformarSeparacaoMercadoria", separacao);
    ASSERT_NE(answer, nullptr);
    // The peer echoes protocolo into CodigoMensagem and sends the percentage back as text in
    // DataRetorno.
    auto expected = booleanAnswer(-5, nullptr, "75");
    expected->setObjeto(true);
    EXPECT_EQ(test::firstDifference(*expected, *answer), "");

    // The peer leaves Objeto out of these answers: it stays unset.
    for (const char* booking : bookings) {
        SCOPED_TRACE(booking);
        std::int32_t quantidade = 3;
        std::string numero = booking;
        void* const arguments[] = {&quantidade, &numero};
        const auto changed = call<RetornoOfboolean>("AlterarQuantidadeContainerBooking", arguments);
        ASSERT_NE(changed, nullptr);
        // Even the empty booking must come back as "" and not "nil", which shows it was sent as a
        // present, empty element.
        EXPECT_EQ(test::firstDifference(*booleanAnswer(3, booking, nullptr), *changed), "");
        EXPECT_FALSE(changed->Objeto_Specified());
    }
}

// A party with members of every kind the peer carries: gSOAP holds every member by pointer, so it
// cannot tell nil from absent, and the echoed objects set values only.
std::unique_ptr<contracts::Pessoa2> pessoa(const char* cnpj)
{
    // Edge values: a CodigoAtividade close to the int minimum, an empty trade name, and a company
    // name with markup and trailing spaces.
    auto result = make<contracts::Pessoa2>();
    result->setCPFCNPJ(cnpj);
    result->setCliente(true);
    result->setCodigoAtividade(-2147483647);
    result->setExigeAgendamento(false);
    result->setIndicadorIE(contracts::IndicadorIE::NaoContribuinte);
    result->setNomeFantasia("");
    result->setRazaoSocial("Ação <&> \"Ltda\"  ");
    auto endereco = make<contracts::Endereco2>();
    endereco->setBairro(" ");
    endereco->setCEP("88000-000");
    result->setEndereco(std::move(endereco));
    return result;
}

TEST_F(CargoPeer, ObjectParametersComeBackEqual)
{
    startPeer(1);
    // Object parameters are passed as OwnedStorage pointers to Owned holders; plain values are
    // passed by their own address.
    soap::Owned<contracts::Protocolos4> protocolo;
    protocolo.exchange(make<contracts::Protocolos4>());
    protocolo.get()->setDestinatario(pessoa("12.345.678/0001-90"));
    protocolo.get()->setParametroIdentificacaoCliente("");
    protocolo.get()->setRastreamentoPedido("  x ");
    protocolo.get()->setRemetente(pessoa("123.456.789-01"));
    protocolo.get()->setprotocoloIntegracaoCarga(-2147483647);
    protocolo.get()->setprotocoloIntegracaoPedido(0);
    // The load goes with every member set; the peer must read all of it to answer.
    soap::Owned<cargo::CargaIntegracao2> carga;
    carga.exchange(make<cargo::CargaIntegracao2>());
    test::fillEveryMember(*carga.get(), 1);
    // Same order as the operation's parameters: protocolo first, then cargaIntegracao.
    void* const arguments[] = {static_cast<soap::OwnedStorage*>(&protocolo), static_cast<soap::OwnedStorage*>(&carga)};

    const auto answer = call<cargo::RetornoOfProtocolosVQbIXuKl2>("AdicionarPedido", arguments);
    ASSERT_NE(answer, nullptr);
    ASSERT_NE(answer->Objeto(), nullptr);
    // The peer returns the Protocolos it read as Objeto, and Mensagem is the load's NumeroCarga as
    // read.
    EXPECT_EQ(test::firstDifference(*protocolo.get(), *answer->Objeto()), "");
    EXPECT_EQ(answer->Mensagem(), carga.get()->NumeroCarga());
}

// The cargo service's toll voucher travels in its own namespace, both ways.
TEST_F(CargoPeer, TollVouchersTravelInTheCargoNamespace)
{
    // Two calls: IntegrarValePedagioCarga and BuscarDetalhesValePedagio.
    startPeer(2);
    soap::Owned<cargo::ValePedagio2> vale;
    vale.exchange(make<cargo::ValePedagio2>());
    test::fillEveryMember(*vale.get());
    void* const arguments[] = {static_cast<soap::OwnedStorage*>(&vale)};
    const auto answer = call<RetornoOfboolean>("IntegrarValePedagioCarga", arguments);
    ASSERT_NE(answer, nullptr);
    const auto& sent = *vale.get();
    // Rebuilds the text the peer joins, in the same order. The fixed "|Deca" means the filled
    // voucher's TipoIntegradora is expected to be Deca, written by its literal name.
    std::string read = sent.NumeroValePedagio() + "|" + sent.Observacao() + "|" + std::to_string(sent.ProtocoloCarga()) +
                       "|" + std::to_string(sent.QuantidadeEixos()) + "|Deca";
    for (std::size_t i = 0; i < sent.PracasValePedagio().size(); ++i) {
        const auto* praca = sent.PracasValePedagio()[i];
        read += praca == nullptr ? std::string("|nil") : "|" + praca->NomePraca() + "=" + praca->Valor()->toString();
    }
    // CodigoMensagem is the plaza count and DataRetorno the total as decimal text; Objeto true is
    // the filled CompraComEixosSuspensos coming back.
    auto expected = booleanAnswer(static_cast<std::int32_t>(sent.PracasValePedagio().size()), read.c_str(),
                                  sent.ValorTotalValePedagio()->toString().c_str());
    expected->setObjeto(true);
    EXPECT_EQ(test::firstDifference(*expected, *answer), "");

    // The 31 must come back as the item's ProtocoloCarga, the one member the peer takes from the
    // request.
    std::int32_t protocoloCarga = 31;
    void* const detalhes[] = {&protocoloCarga};
    const auto page = call<cargo::RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2>("BuscarDetalhesValePedagio", detalhes);
    ASSERT_NE(page, nullptr);
    auto praca = make<cargo::PracaValePedagio2>();
    praca->setNomePraca("Praça 1");
    praca->setValor(soap::DecimalHolder::parse("0.10"));
    auto item = make<cargo::ValePedagio2>();
    item->setNumeroValePedagio("VP-31");
    soap::ObjectArray<cargo::PracaValePedagio2> pracas;
    pracas.append(std::move(praca));
    item->setPracasValePedagio(std::move(pracas));
    item->setProtocoloCarga(31);
    item->setTipoIntegradora(cargo::TipoIntegracao::SemParar);
    item->setValorTotalValePedagio(soap::DecimalHolder::parse("1234567890.123456789"));
    auto pagina = make<cargo::PaginacaoOfValePedagioVQbIXuKl2>();
    soap::ObjectArray<cargo::ValePedagio2> itens;
    itens.append(std::move(item));
    pagina->setItens(std::move(itens));
    pagina->setNumeroTotalDeRegistro(1);
    cargo::RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU2 expectedPage;
    expectedPage.setObjeto(std::move(pagina));
    expectedPage.setStatus(true);
    EXPECT_EQ(test::firstDifference(expectedPage, *page), "");
}

TEST_F(CargoPeer, ArraysArriveItemByItem)
{
    // Two AgruparCargas calls and one DisponibilizarCargaPedidosDestinadoParaSeparacao call.
    startPeer(3);
    // {10, 11, -3} sums to 18 with count 3. The empty list must arrive as an empty array, giving
    // count 0 rather than the -1 the peer uses for an absent array.
    const std::vector<std::vector<std::int32_t>> protocolos = {{10, 11, -3}, {}};
    for (const auto& sent : protocolos) {
        SCOPED_TRACE(sent.size());
        auto copy = sent;
        void* const arguments[] = {&copy};
        const auto answer = call<contracts::RetornoOfint2>("AgruparCargas", arguments);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->CodigoMensagem(), static_cast<std::int32_t>(sent.size()));
        EXPECT_EQ(answer->Objeto(), sent.empty() ? 0 : 18);
    }

    soap::ObjectArray<contracts::Pedido7> pedidos;
    auto first = make<contracts::Pedido7>();
    first->setProtocolo(5);
    first->setNumeroPedido("P5");
    pedidos.append(std::move(first));
    auto second = make<contracts::Pedido7>();
    second->setProtocolo(6);
    // The second order has no number, so the peer writes "6:nil;" for it.
    pedidos.append(std::move(second));
    void* const arguments[] = {&pedidos};
    const auto answer = call<RetornoOfboolean>("DisponibilizarCargaPedidosDestinadoParaSeparacao", arguments);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(test::firstDifference(*booleanAnswer(2, "5:P5;6:nil;", nullptr), *answer), "");
}

TEST_F(CargoPeer, EnumerationDecimalAndNilValuesArriveAsSent)
{
    // One AverbarCarga call and two AtualizarFaixaTemperatura calls.
    startPeer(3);
    std::int32_t protocolo = 7, codigoBooking = 0, codigoOrdem = -1;
    // numeroOrdem stays empty and must arrive as "", which gives the empty field between "-1" and
    // "Provisoria".
    std::string numeroBooking = "BK-1", numeroOrdem;
    auto forma = contracts::FormaAverbacaoCTE::Provisoria;
    soap::Owned<soap::DecimalHolder> valor;
    // A signed decimal with six fractional digits, which must reach the peer's DataRetorno as the
    // same text.
    valor.exchange(soap::DecimalHolder::parse("-0.000001"));
    void* const averbacao[] = {&protocolo, &codigoBooking, &numeroBooking, &codigoOrdem,
                               &numeroOrdem, &forma, static_cast<soap::OwnedStorage*>(&valor)};
    const auto averbada = call<RetornoOfboolean>("AverbarCarga", averbacao);
    ASSERT_NE(averbada, nullptr);
    EXPECT_EQ(test::firstDifference(*booleanAnswer(7, "0|BK-1|-1||Provisoria", "-0.000001"), *averbada), "");

    const struct {
        const char* inicial;  // null: nil
        const char* final;
        const char* read;
    } faixas[] = {{nullptr, nullptr, "F1||nil|nil"}, {"-18.5", "+4", "F1||-18.5|+4"}};
    for (const auto& faixa : faixas) {
        SCOPED_TRACE(faixa.read);
        std::string codigo = "F1", descricao;
        soap::Owned<soap::DecimalHolder> inicial, final;
        if (faixa.inicial != nullptr) {
            inicial.exchange(soap::DecimalHolder::parse(faixa.inicial));
            final.exchange(soap::DecimalHolder::parse(faixa.final));
        }
        void* const arguments[] = {&codigo, &descricao, static_cast<soap::OwnedStorage*>(&inicial),
                                   static_cast<soap::OwnedStorage*>(&final)};
        const auto answer = call<RetornoOfboolean>("AtualizarFaixaTemperatura", arguments);
        ASSERT_NE(answer, nullptr);
        // Code 0 means CodigoMensagem is expected unset, because the peer sets none for this
        // operation.
        EXPECT_EQ(test::firstDifference(*booleanAnswer(0, faixa.read, nullptr), *answer), "");
    }
}

}  // namespace
}  // namespace zulka::services
