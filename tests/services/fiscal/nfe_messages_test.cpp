// The NF-e service's requests and answers, written out as they travel.
#include "fiscal_fixture.h"

#include "platform/soap/date_time.h"
#include "platform/soap/decimal.h"
#include "platform/soap/soap_error.h"
#include "services/contracts/contracts.h"
#include "services/nfe/nfe.h"

namespace zulka::services::fiscal_test {
namespace {

using namespace nfe;
using nfe::interfaces::INFe;

class NfeMessages : public FiscalTest {};

// Zero integers come out as elements holding 0, never dropped. A plain std::string left empty
// comes out as the empty element <q1:chaveCTe/>, not as nil.
TEST_F(NfeMessages, IntParametersAreAlwaysWrittenZeroIncluded)
{
    std::int32_t protocoloCarga = 0, protocoloPedido = 0, inicio = 0, limite = 0;
    std::string chaveCTe;
    // Each pointer stands for the parameter at the same position. The expected XML lists the
    // elements in array order, so the array has to follow the operation's parameter order.
    void* const vinculadas[] = {&protocoloCarga, &protocoloPedido, &chaveCTe, &inicio, &limite};
    const auto request = messages.writeRequest(INFe, "BuscarNotasFiscaisVinculadas", vinculadas);
    // The SOAP action joins the tempuri namespace, the interface name and the operation name with
    // slashes.
    EXPECT_EQ(request.action, "http://tempuri.org/INFe/BuscarNotasFiscaisVinculadas");
    EXPECT_EQ(operationElement(request),
              R"(<q1:BuscarNotasFiscaisVinculadas xmlns:q1="http://tempuri.org/">)"
              R"(<q1:protocoloCarga>0</q1:protocoloCarga><q1:protocoloPedido>0</q1:protocoloPedido>)"
              R"(<q1:chaveCTe/><q1:inicio>0</q1:inicio><q1:limite>0</q1:limite></q1:BuscarNotasFiscaisVinculadas>)");

    // The same rule holds for an operation whose only parameter is a zero integer.
    std::int32_t protocoloNFe = 0;
    void* const cancelamento[] = {&protocoloNFe};
    EXPECT_EQ(operationElement(messages.writeRequest(INFe, "InformarCancelamentoNotaFiscal", cancelamento)),
              R"(<q1:InformarCancelamentoNotaFiscal xmlns:q1="http://tempuri.org/">)"
              R"(<q1:protocoloNFe>0</q1:protocoloNFe></q1:InformarCancelamentoNotaFiscal>)");
}

TEST_F(NfeMessages, ReceiptImageWithoutDeliveryDateWritesItAsNil)
{
    // With a null date, the holder stays empty and the parameter is written as an xsi:nil element.
    // Otherwise the parsed text is written back exactly, offset included.
    const struct {
        const char* date;  // null: no delivery date
        const char* written;
    } cases[] = {
        {nullptr, R"(<q1:dataEntregaNotaCliente xsi:nil="true"/>)"},
        {"2024-03-01T10:15:00-03:00",
         "<q1:dataEntregaNotaCliente>2024-03-01T10:15:00-03:00</q1:dataEntregaNotaCliente>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        std::string latitude = "-23.5505", longitude = "-46.6333", tokenImagem = "tk-9",
                    chaveNFe = "35240312345678000199550010000001231000001234", cnpjCpfEmissor = "12345678000199";
        std::int32_t usuario = 0, canhoto = 17, numeroNota = 123, serieNota = 0;
        // An Owned holder that is never filled is how "no value" is passed; exchange stores the
        // parsed date in it.
        soap::Owned<soap::DateTimeHolder> entrega;
        if (c.date != nullptr)
            entrega.exchange(soap::DateTimeHolder::parse(c.date));
        // Holder arguments go in as a soap::OwnedStorage* made by static_cast, so the slot holds
        // the base-class pointer rather than the Owned<T> address. Plain values go in by their own
        // address.
        void* const arguments[] = {&latitude, &longitude, &usuario, &canhoto, &tokenImagem,
                                   static_cast<soap::OwnedStorage*>(&entrega), &chaveNFe, &numeroNota,
                                   &serieNota, &cnpjCpfEmissor};
        // The date fragment is spliced between tokenImagem and chaveNFe, so the nil element keeps
        // its place in the sequence.
        EXPECT_EQ(operationElement(messages.writeRequest(INFe, "EnviarImagemCanhoto", arguments)),
                  R"(<q1:EnviarImagemCanhoto xmlns:q1="http://tempuri.org/">)"
                  R"(<q1:latitude>-23.5505</q1:latitude><q1:longitude>-46.6333</q1:longitude>)"
                  R"(<q1:usuario>0</q1:usuario><q1:canhoto>17</q1:canhoto><q1:tokenImagem>tk-9</q1:tokenImagem>)" +
                      std::string(c.written) +
                      R"(<q1:chaveNFe>35240312345678000199550010000001231000001234</q1:chaveNFe>)"
                      R"(<q1:numeroNota>123</q1:numeroNota><q1:serieNota>0</q1:serieNota>)"
                      R"(<q1:cnpjCpfEmissor>12345678000199</q1:cnpjCpfEmissor></q1:EnviarImagemCanhoto>)");
    }
}

TEST_F(NfeMessages, ContainerPickupWritesTheTareAsPlainDecimalAndTheListsAsStrings)
{
    std::string numeroOS = "OS-77", numeroContainer = "MSCU1234565";
    soap::Owned<soap::DecimalHolder> tara;
    // The decimal keeps its text form: "2200.50" is written as 2200.50, trailing zero included.
    tara.exchange(soap::DecimalHolder::parse("2200.50"));
    // Each std::string in a vector becomes a q2:string child of the list element. That is why the
    // operation element also declares q2 for arraysNs.
    std::vector<std::string> lacres = {"L-1", "L-2"}, chaves = {"3524"};
    void* const arguments[] = {&numeroOS, &numeroContainer, static_cast<soap::OwnedStorage*>(&tara), &lacres, &chaves};
    EXPECT_EQ(operationElement(messages.writeRequest(INFe, "EnvioNFeColeta", arguments)),
              R"(<q1:EnvioNFeColeta xmlns:q1="http://tempuri.org/" xmlns:q2=")" + arraysNs + R"(">)" +
                  R"(<q1:numeroOS>OS-77</q1:numeroOS><q1:numeroContainer>MSCU1234565</q1:numeroContainer>)"
                  R"(<q1:taraContainer>2200.50</q1:taraContainer>)"
                  R"(<q1:listaLacres><q2:string>L-1</q2:string><q2:string>L-2</q2:string></q1:listaLacres>)"
                  R"(<q1:listaChaves><q2:string>3524</q2:string></q1:listaChaves></q1:EnvioNFeColeta>)");

    // The tare is not nillable: without one the request is refused, not sent without it.
    tara.reset();
    // The arguments array still points at tara, so after reset the same call sees an empty holder
    // and throws instead of writing.
    EXPECT_THROW(messages.writeRequest(INFe, "EnvioNFeColeta", arguments), soap::SoapError);
}

TEST_F(NfeMessages, DateRangeOfLoadNumbersPassesAsTextUnchanged)
{
    std::vector<std::string> numerosCarga = {"C-1"};
    // These dates are ordinary strings, so neither the spaces around inicial nor the ISO form of
    // final_ is touched. The empty destinatario comes out as an empty element.
    std::string inicial = " 01/02/2024 ", final_ = "2024-02-29T23:59:59", filial = "F1", destinatario, tipo = "EXP";
    void* const arguments[] = {&numerosCarga, &inicial, &final_, &filial, &destinatario, &tipo};
    EXPECT_EQ(operationElement(messages.writeRequest(INFe, "BuscarNotasPorNumeroCarga", arguments)),
              R"(<q1:BuscarNotasPorNumeroCarga xmlns:q1="http://tempuri.org/" xmlns:q2=")" + arraysNs + R"(">)" +
                  R"(<q1:numerosCarga><q2:string>C-1</q2:string></q1:numerosCarga>)"
                  R"(<q1:dataCriacaoCargaInicial> 01/02/2024 </q1:dataCriacaoCargaInicial>)"
                  R"(<q1:dataCriacaoCargaFinal>2024-02-29T23:59:59</q1:dataCriacaoCargaFinal>)"
                  R"(<q1:codigoIntegracaoFilial>F1</q1:codigoIntegracaoFilial><q1:destinatario/>)"
                  R"(<q1:codigoTipoOperacao>EXP</q1:codigoTipoOperacao></q1:BuscarNotasPorNumeroCarga>)");
}

TEST_F(NfeMessages, InvoicesWithEndorsementAndTollVoucherWriteEachRecordInItsNamespace)
{
    // A zero protocoloIntegracaoCarga is still written as an element holding 0.
    soap::Owned<contracts::Protocolos4> protocolo;
    protocolo.exchange(std::make_unique<contracts::Protocolos4>());
    protocolo.get()->setprotocoloIntegracaoCarga(0);
    protocolo.get()->setprotocoloIntegracaoPedido(88);
    // Each TokenNF2 in the ObjectArray becomes one q3:TokenNF record. Only the member set on each
    // record is written: the first record has just Token, the second just TipoNotaFiscalIntegrada,
    // and unset members are left out rather than written as nil.
    soap::ObjectArray<TokenNF2> tokens;
    tokens.emplace_back().setToken("tk-1");
    tokens.emplace_back().setTipoNotaFiscalIntegrada(TipoNotaFiscalIntegrada::RemessaPallet);
    soap::Owned<contracts::Averbacao2> averbacao;  // none: nil
    soap::Owned<contracts::ValePedagio2> vale;
    vale.exchange(std::make_unique<contracts::ValePedagio2>());
    // An empty but set CNPJFornecedor is written as the empty element <q4:CNPJFornecedor/>.
    vale.get()->setCNPJFornecedor("");
    vale.get()->setValorValePedagio(soap::DecimalHolder::parse("35.90"));
    void* const arguments[] = {static_cast<soap::OwnedStorage*>(&protocolo), &tokens,
                               static_cast<soap::OwnedStorage*>(&averbacao), static_cast<soap::OwnedStorage*>(&vale)};
    const auto request = messages.writeRequest(INFe, "IntegrarNotasFiscaisComAverbacaoeValePedagio", arguments);
    EXPECT_EQ(request.action, "http://tempuri.org/INFe/IntegrarNotasFiscaisComAverbacaoeValePedagio");
    // The wrapper elements stay in q1, while each record's members use their own data-contract
    // namespace. Here q2, q3 and q4 follow the order of the arguments that use them, and the nil
    // Averbacao brings in no namespace.
    EXPECT_EQ(operationElement(request),
              R"(<q1:IntegrarNotasFiscaisComAverbacaoeValePedagio xmlns:q1="http://tempuri.org/" xmlns:q2=")" +
                  dataContract("Dominio.ObjetosDeValor.WebService.Carga") + R"(" xmlns:q3=")" +
                  dataContract("Dominio.ObjetosDeValor.Embarcador.NFe") + R"(" xmlns:q4=")" +
                  dataContract("Dominio.ObjetosDeValor.MDFe") + R"(">)" +
                  R"(<q1:protocolo><q2:protocoloIntegracaoCarga>0</q2:protocoloIntegracaoCarga>)"
                  R"(<q2:protocoloIntegracaoPedido>88</q2:protocoloIntegracaoPedido></q1:protocolo>)"
                  R"(<q1:TokensXMLNotasFiscais><q3:TokenNF><q3:Token>tk-1</q3:Token></q3:TokenNF>)"
                  R"(<q3:TokenNF><q3:TipoNotaFiscalIntegrada>RemessaPallet</q3:TipoNotaFiscalIntegrada></q3:TokenNF>)"
                  R"(</q1:TokensXMLNotasFiscais><q1:Averbacao xsi:nil="true"/>)"
                  R"(<q1:ValePedagio><q4:CNPJFornecedor/><q4:ValorValePedagio>35.90</q4:ValorValePedagio></q1:ValePedagio>)"
                  R"(</q1:IntegrarNotasFiscaisComAverbacaoeValePedagio>)");
}

TEST_F(NfeMessages, RefusalArrivesAsAnOrdinaryEnvelope)
{
    // A refusal is an ordinary envelope with Status false and code 300. readResponse must fill the
    // result from it without throwing.
    const std::string response = answer(
        "BuscarCanhotoPorChaveNFe",
        R"(<a:CodigoMensagem>300</a:CodigoMensagem><a:DataRetorno>15/12/2026 09:00:00</a:DataRetorno>)"
        R"(<a:Mensagem>Canhoto não encontrado</a:Mensagem><a:Objeto i:nil="true"/><a:Status>false</a:Status>)");
    soap::Owned<RetornoOfCanhotoNotaFiscal6G1AQy_Sx2> result;
    messages.readResponse(response, INFe, "BuscarCanhotoPorChaveNFe", static_cast<soap::OwnedStorage*>(&result));
    ASSERT_NE(result.get(), nullptr);
    EXPECT_FALSE(result.get()->Status());
    // A false Status that was present counts as specified, which is different from a Status that
    // is absent.
    EXPECT_TRUE(result.get()->Status_Specified());
    EXPECT_EQ(result.get()->CodigoMensagem(), 300);
    EXPECT_EQ(result.get()->Mensagem(), "Canhoto não encontrado");
    EXPECT_EQ(result.get()->DataRetorno(), "15/12/2026 09:00:00");
    // A nil Objeto is specified but reads as a null pointer.
    EXPECT_TRUE(result.get()->Objeto_Specified());
    EXPECT_EQ(result.get()->Objeto(), nullptr);
}

TEST_F(NfeMessages, PageOfStandAloneReceiptsIsReadWithItsItemsAndTotal)
{
    const std::string nfeNs = dataContract("Dominio.ObjetosDeValor.Embarcador.NFe");
    // The first item has every member except PDF, while the second has only a nil PDF. DataRetorno
    // is left out of the answer altogether.
    const std::string response = answer(
        "BuscarCanhotosAvulsos",
        R"(<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem/><a:Objeto><a:Itens>)"
        R"(<b:CanhotoAvulso><b:DataEmissao>2026-12-01</b:DataEmissao><b:Destinatario><c:CPFCNPJ>12345678000199</c:CPFCNPJ>)"
        R"(</b:Destinatario><b:Numero>0</b:Numero><b:SituacaoCanhoto>RecebidoCliente</b:SituacaoCanhoto></b:CanhotoAvulso>)"
        R"(<b:CanhotoAvulso><b:PDF i:nil="true"/></b:CanhotoAvulso></a:Itens>)"
        R"(<a:NumeroTotalDeRegistro>57</a:NumeroTotalDeRegistro></a:Objeto><a:Status>true</a:Status>)",
        R"( xmlns:b=")" + nfeNs + R"(" xmlns:c=")" + dataContract("Dominio.ObjetosDeValor.Embarcador.Pessoas") + R"(")");
    // The holder starts empty; readResponse allocates the result into it.
    soap::Owned<RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2> result;
    messages.readResponse(response, INFe, "BuscarCanhotosAvulsos", static_cast<soap::OwnedStorage*>(&result));
    ASSERT_NE(result.get(), nullptr);
    EXPECT_TRUE(result.get()->Status());
    // The absent DataRetorno stays unspecified, while the empty <a:Mensagem/> reads as an empty
    // string.
    EXPECT_FALSE(result.get()->DataRetorno_Specified());
    EXPECT_EQ(result.get()->Mensagem(), "");
    const auto* page = result.get()->Objeto();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->NumeroTotalDeRegistro(), 57);
    ASSERT_EQ(page->Itens().size(), 2u);
    const auto& first = *page->Itens()[0];
    EXPECT_EQ(first.DataEmissao(), "2026-12-01");
    ASSERT_NE(first.Destinatario(), nullptr);
    EXPECT_EQ(first.Destinatario()->CPFCNPJ(), "12345678000199");
    // Numero 0 was present in the answer, so it counts as specified.
    EXPECT_TRUE(first.Numero_Specified());
    EXPECT_EQ(first.SituacaoCanhoto(), contracts::SituacaoCanhoto::RecebidoCliente);
    // The three PDF states are kept apart: absent in the first item (not specified) and nil in the
    // second (PDF_Nil). The second item's missing Numero and Destinatario stay unspecified and
    // null.
    EXPECT_FALSE(first.PDF_Specified());
    const auto& second = *page->Itens()[1];
    EXPECT_TRUE(second.PDF_Nil());
    EXPECT_FALSE(second.Numero_Specified());
    EXPECT_EQ(second.Destinatario(), nullptr);
}

}  // namespace
}  // namespace zulka::services::fiscal_test
