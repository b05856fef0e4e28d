// The MDF-e service's requests and answers, written out as they travel.
#include "fiscal_fixture.h"

#include "platform/soap/date_time.h"
#include "platform/soap/soap_error.h"
#include "services/contracts/contracts.h"
#include "services/mdfe/mdfe.h"

namespace zulka::services::fiscal_test {
namespace {

using namespace mdfe;
using contracts::StatusMDFe;
using contracts::TipoDocumentoRetorno;
using mdfe::interfaces::IMDFe;

// Adds nothing to FiscalTest; arguments are built as plain arrays of addresses in parameter order.
class MdfeMessages : public FiscalTest {};

TEST_F(MdfeMessages, DocumentFormIsAlwaysWrittenAsOneOfItsLiterals)
{
    // Covers all four literals, Nenhum included, so the first literal is not mistaken for "unset"
    // and dropped.
    const struct {
        TipoDocumentoRetorno value;
        const char* literal;
    } cases[] = {
        {TipoDocumentoRetorno::Nenhum, "Nenhum"},
        {TipoDocumentoRetorno::PDF, "PDF"},
        {TipoDocumentoRetorno::XML, "XML"},
        {TipoDocumentoRetorno::Todos, "Todos"},
    };
    for (const auto& c : cases) {
        std::int32_t protocolo = 0;
        TipoDocumentoRetorno tipo = c.value;
        // Order must match the operation's parameters, protocoloMDFe then tipoDocumentoRetorno,
        // and each address must point to the type of its parameter's kind.
        void* const arguments[] = {&protocolo, &tipo};
        // Neither parameter needs another namespace, so only q1 is declared.
        EXPECT_EQ(operationElement(messages.writeRequest(IMDFe, "BuscarMDFePorProtocolo", arguments)),
                  R"(<q1:BuscarMDFePorProtocolo xmlns:q1="http://tempuri.org/"><q1:protocoloMDFe>0</q1:protocoloMDFe>)"
                  R"(<q1:tipoDocumentoRetorno>)" + std::string(c.literal) +
                      R"(</q1:tipoDocumentoRetorno></q1:BuscarMDFePorProtocolo>)");
    }
    // A value outside the literals is refused, never sent as nil or as a number.
    std::int32_t protocolo = 1;
    auto outside = static_cast<TipoDocumentoRetorno>(4);
    void* const arguments[] = {&protocolo, &outside};
    EXPECT_THROW(messages.writeRequest(IMDFe, "BuscarMDFePorProtocolo", arguments), soap::SoapError);
}

TEST_F(MdfeMessages, WaterwayStatusWritesItsStatusAndEventDatePlain)
{
    // motivo stays empty and is written as the empty element <q1:motivo/>, not as nil and not left
    // out.
    std::string chave = "35241212345678000199580010000000011000000010", protocolo = "135240000000001",
                mensagem = "Encerramento homologado", motivo;
    StatusMDFe status = StatusMDFe::Todos;  // the first literal, value 0, is still written
    // Date parameters travel through an owned holder, passed below by its OwnedStorage base like
    // the other owned kinds.
    soap::Owned<soap::DateTimeHolder> evento;
    // The parsed date is written back as the same text, "Z" included.
    evento.exchange(soap::DateTimeHolder::parse("2026-12-15T08:30:00Z"));
    // Order follows the operation: chave, status, protocolo, dataEvento, mensagemRetornoSefaz,
    // motivo.
    void* const arguments[] = {&chave, &status, &protocolo, static_cast<soap::OwnedStorage*>(&evento), &mensagem, &motivo};
    const auto request = messages.writeRequest(IMDFe, "AtualizarSituacaoMDFeAquaviario", arguments);
    // The action is the IMDFe contract name followed by the operation.
    EXPECT_EQ(request.action, "http://tempuri.org/IMDFe/AtualizarSituacaoMDFeAquaviario");
    EXPECT_EQ(operationElement(request),
              R"(<q1:AtualizarSituacaoMDFeAquaviario xmlns:q1="http://tempuri.org/">)"
              R"(<q1:chaveMDFe>35241212345678000199580010000000011000000010</q1:chaveMDFe>)"
              R"(<q1:statusMDFe>Todos</q1:statusMDFe><q1:protocolo>135240000000001</q1:protocolo>)"
              R"(<q1:dataEvento>2026-12-15T08:30:00Z</q1:dataEvento>)"
              R"(<q1:mensagemRetornoSefaz>Encerramento homologado</q1:mensagemRetornoSefaz><q1:motivo/>)"
              R"(</q1:AtualizarSituacaoMDFeAquaviario>)");

    // Unlike the NF-e delivery date, the event date is never nil: without one the request is refused.
    evento.reset();
    EXPECT_THROW(messages.writeRequest(IMDFe, "AtualizarSituacaoMDFeAquaviario", arguments), soap::SoapError);
}

TEST_F(MdfeMessages, ManualManifestForTwoLoadsWritesTheirProtocolsAsInts)
{
    // The manifest parameter is owned storage, so it is handed a fresh object to fill in.
    soap::Owned<MDFeManual2> manual;
    manual.exchange(std::make_unique<MDFeManual2>());
    soap::ObjectArray<CIOT2> ciots;
    // emplace_back returns the new element, so its number is set in place before the array is
    // moved into the manifest.
    ciots.emplace_back().setNumero("123456789012");
    manual.get()->setListaCIOT(std::move(ciots));
    soap::ObjectArray<contracts::ValePedagio2> vales;
    vales.emplace_back().setNumeroComprovante("VP-1");
    manual.get()->setListaValePedagio(std::move(vales));
    // The 0 is still written as an int item; zero items are not dropped from the array.
    manual.get()->setProtocolosDasCargas({1001, 0});
    void* const arguments[] = {static_cast<soap::OwnedStorage*>(&manual)};
    // Prefixes are declared on the operation element: q2 for the manifest's own members, q3 for
    // the CIOT and vale-pedágio items, and q4 for the int array.
    EXPECT_EQ(operationElement(messages.writeRequest(IMDFe, "SolicitarEmissaoMDFe", arguments)),
              R"(<q1:SolicitarEmissaoMDFe xmlns:q1="http://tempuri.org/" xmlns:q2=")" +
                  dataContract("Dominio.ObjetosDeValor.WebService.MDFe") + R"(" xmlns:q3=")" +
                  dataContract("Dominio.ObjetosDeValor.MDFe") + R"(" xmlns:q4=")" + arraysNs + R"(">)" +
                  R"(<q1:mdfeManual><q2:ListaCIOT><q3:CIOT><q3:Numero>123456789012</q3:Numero></q3:CIOT></q2:ListaCIOT>)"
                  R"(<q2:ListaValePedagio><q3:ValePedagio><q3:NumeroComprovante>VP-1</q3:NumeroComprovante>)"
                  R"(</q3:ValePedagio></q2:ListaValePedagio>)"
                  R"(<q2:ProtocolosDasCargas><q4:int>1001</q4:int><q4:int>0</q4:int></q2:ProtocolosDasCargas>)"
                  R"(</q1:mdfeManual></q1:SolicitarEmissaoMDFe>)");
}

TEST_F(MdfeMessages, ManifestsOfALoadAreTwoOperationsWithTheirOwnActions)
{
    // Both operations take the same four parameters, so one argument array serves both.
    std::int32_t carga = 42, inicio = 0, limite = 50;
    TipoDocumentoRetorno tipo = TipoDocumentoRetorno::XML;
    void* const arguments[] = {&carga, &tipo, &inicio, &limite};
    // Each literal is copied into a std::string so the expected text can be built with +.
    for (const std::string operation : {"BuscarMDFes", "BuscarMDFesPorCarga"}) {
        const auto request = messages.writeRequest(IMDFe, operation, arguments);
        EXPECT_EQ(request.action, "http://tempuri.org/IMDFe/" + operation);
        // Only the action and the operation element's name differ between the two; the children
        // are identical.
        EXPECT_EQ(operationElement(request),
                  "<q1:" + operation + R"( xmlns:q1="http://tempuri.org/">)" +
                      R"(<q1:protocoloIntegracaoCarga>42</q1:protocoloIntegracaoCarga>)"
                      R"(<q1:tipoDocumentoRetorno>XML</q1:tipoDocumentoRetorno><q1:inicio>0</q1:inicio>)"
                      R"(<q1:limite>50</q1:limite></q1:)" + operation + ">");
    }
}

TEST_F(MdfeMessages, AnswersCarryAStatusAManifestAndAManualRequestProtocol)
{
    // Reads an enum answer. CodigoMensagem is absent from it and must read as not specified.
    soap::Owned<RetornoOfStatusMDFeCgwIm_SdB2> status;
    messages.readResponse(answer("ConsultaStatusMDFePorChaveCTe",
                                 R"(<a:Objeto>EventoInclusaoMotoristaEnviado</a:Objeto><a:Status>true</a:Status>)"),
                          IMDFe, "ConsultaStatusMDFePorChaveCTe", static_cast<soap::OwnedStorage*>(&status));
    ASSERT_NE(status.get(), nullptr);
    EXPECT_EQ(status.get()->Objeto(), StatusMDFe::EventoInclusaoMotoristaEnviado);
    EXPECT_FALSE(status.get()->CodigoMensagem_Specified());
    // The status is not nillable.
    EXPECT_THROW(messages.readResponse(answer("ConsultaStatusMDFePorChaveCTe", R"(<a:Objeto i:nil="true"/>)"), IMDFe,
                                       "ConsultaStatusMDFePorChaveCTe", static_cast<soap::OwnedStorage*>(&status)),
                 soap::SoapError);

    // The empty c:string must read back as an empty key in its place, and -1 must stay in the int
    // array.
    soap::Owned<RetornoOfMDFeUBGeyIFJ2> manifest;
    messages.readResponse(
        answer("BuscarMDFePorProtocolo",
               R"(<a:Objeto><b:Chave>3524</b:Chave><b:ChavesDeCTe><c:string>k1</c:string><c:string/><c:string>k3</c:string>)"
               R"(</b:ChavesDeCTe><b:DataAutorizacao>2026-12-14T17:05:09.123-03:00</b:DataAutorizacao>)"
               R"(<b:ProtocolosDeCTe><c:int>7</c:int><c:int>-1</c:int></b:ProtocolosDeCTe>)"
               R"(<b:StatusMDFe>Encerrado</b:StatusMDFe></a:Objeto><a:Status>true</a:Status>)",
               R"( xmlns:b=")" + dataContract("Dominio.ObjetosDeValor.WebService.MDFe") + R"(" xmlns:c=")" + arraysNs + R"(")"),
        IMDFe, "BuscarMDFePorProtocolo", static_cast<soap::OwnedStorage*>(&manifest));
    ASSERT_NE(manifest.get(), nullptr);
    const auto* mdfe = manifest.get()->Objeto();
    ASSERT_NE(mdfe, nullptr);
    EXPECT_EQ(mdfe->Chave(), "3524");
    EXPECT_EQ(mdfe->ChavesDeCTe(), (std::vector<std::string>{"k1", "", "k3"}));
    // Checked first because DataAutorizacao is a pointer that an absent date would leave null.
    ASSERT_NE(mdfe->DataAutorizacao(), nullptr);
    // The date keeps its milliseconds and offset as sent.
    EXPECT_EQ(mdfe->DataAutorizacao()->toString(), "2026-12-14T17:05:09.123-03:00");
    EXPECT_EQ(mdfe->ProtocolosDeCTe(), (std::vector<std::int32_t>{7, -1}));
    EXPECT_EQ(mdfe->StatusMDFe(), StatusMDFe::Encerrado);
    // Numero is absent from the answer, so it reads as not specified.
    EXPECT_FALSE(mdfe->Numero_Specified());

    soap::Owned<RetornoOfProtocoloMDFeManualUBGeyIFJ2> manual;
    // This answer carries no Status, and reading it must still succeed.
    messages.readResponse(answer("SolicitarEmissaoMDFe",
                                 R"(<a:Objeto><b:protocoloMDFeManual>5150</b:protocoloMDFeManual></a:Objeto>)",
                                 R"( xmlns:b=")" + dataContract("Dominio.ObjetosDeValor.WebService.MDFe") + R"(")"),
                          IMDFe, "SolicitarEmissaoMDFe", static_cast<soap::OwnedStorage*>(&manual));
    ASSERT_NE(manual.get(), nullptr);
    ASSERT_NE(manual.get()->Objeto(), nullptr);
    EXPECT_EQ(manual.get()->Objeto()->protocoloMDFeManual(), 5150);
}

}  // namespace
}  // namespace zulka::services::fiscal_test
