// The NF-e, MDF-e and CT-e contracts against peers that gSOAP generates from the WSDLs we emit:
// our client writes each request, the peer reads it into its own types and answers with what it
// read, our client reads the answer; over the real transport on a loopback port.
#include "fiscal_fixture.h"
#include "peer_process.h"
#include "schema_validator.h"

#include "platform/soap/date_time.h"
#include "platform/soap/decimal.h"
#include "platform/soap/soap_client.h"
#include "services/contracts/contracts.h"
#include "services/cte/cte.h"
#include "services/mdfe/mdfe.h"
#include "services/nfe/nfe.h"

namespace zulka::services::fiscal_test {
namespace {

using contracts::StatusMDFe;
using contracts::TipoDocumentoRetorno;

// The size and sum of a file as the peers report them.
std::string fileSummary(const soap::ByteArray& bytes)
{
    // The sum is a base-31 polynomial over the bytes that wraps modulo 2^32 through unsigned
    // overflow. For example, bytes {3, 10} give 0*31+3=3, then 3*31+10=103, so the summary is
    // "2:103". An empty file gives "0:0".
    std::uint32_t sum = 0;
    for (const auto byte : bytes)
        sum = sum * 31 + byte;
    return std::to_string(bytes.size()) + ":" + std::to_string(sum);
}

soap::ByteArray sampleFile(std::size_t size)
{
    soap::ByteArray bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

template <class T>
soap::OwnedStorage* owned(soap::Owned<T>& storage)
{
    // The return converts Owned<T>* to its OwnedStorage base implicitly, giving the same pointer
    // the static_casts in nfe_messages_test produce.
    return &storage;
}

class Peers : public FiscalTest {
protected:
    // Checks the request against the service's schemas, then calls the operation.
    void call(soap::SoapClient& client, const soap::InterfaceInfo& info, const char* operation,
              std::span<void* const> arguments, soap::OwnedStorage* result)
    {
        // Any interface other than INFe or IMDFe is checked against the cte schemas.
        const std::string module = info.name == "INFe" ? "nfe" : info.name == "IMDFe" ? "mdfe" : "cte";
        test::SchemaValidator validator(ZULKA_SCHEMA_DIR "/" + module);
        // The request is written once more just for validation. An empty string means no schema
        // errors. EXPECT rather than ASSERT lets the call still go out when validation fails.
        EXPECT_EQ(validator.bodyErrors(module + ".xsd", messages.writeRequest(info, operation, arguments).body), "")
            << operation;
        client.call(info, operation, arguments, result);
    }

    soap::HttpTransport transport;
};

TEST_F(Peers, NfePeerReadsEachRequestAsWritten)
{
    // The second argument equals the number of calls this test makes: two image uploads, then
    // three more operations.
    test::PeerProcess peer(ZULKA_NFE_PEER, 5);
    soap::SoapClient client(peer.url(), transport);
    const auto& INFe = nfe::interfaces::INFe;

    // Without a delivery date, and with one.
    for (const char* date : {static_cast<const char*>(nullptr), "2024-03-01T10:15:00.5-03:00"}) {
        // Edge values are chosen here: a single-space latitude, a token with XML special
        // characters, a negative canhoto, INT32 max and an empty cnpj. All of them must come back
        // unchanged.
        std::string latitude = " ", longitude = "-46.6333", token = "tk <&>", chave = "3524", cnpj;
        std::int32_t usuario = 0, canhoto = -17, numero = 2147483647, serie = 0;
        soap::Owned<soap::DateTimeHolder> entrega;
        if (date != nullptr)
            entrega.exchange(soap::DateTimeHolder::parse(date));
        void* const arguments[] = {&latitude, &longitude, &usuario, &canhoto, &token, owned(entrega), &chave, &numero, &serie, &cnpj};
        soap::Owned<contracts::RetornoOfboolean2> result;
        call(client, INFe, "EnviarImagemCanhoto", arguments, owned(result));
        ASSERT_NE(result.get(), nullptr);
        // The date is read back exactly as sent, with its half second and offset. Without a date
        // the field is "-", and the empty cnpj leaves the message ending in "|".
        EXPECT_EQ(result.get()->Mensagem(), " |-46.6333|0|-17|tk <&>|" + std::string(date == nullptr ? "-" : date) +
                                                "|3524|2147483647|0|");
        EXPECT_EQ(result.get()->Objeto(), date != nullptr);
        EXPECT_TRUE(result.get()->Status());
        // The peer never sets CodigoMensagem, so it must stay unspecified.
        EXPECT_FALSE(result.get()->CodigoMensagem_Specified());
    }

    soap::Owned<contracts::Protocolos4> protocolo;
    protocolo.exchange(std::make_unique<contracts::Protocolos4>());
    protocolo.get()->setprotocoloIntegracaoCarga(0);
    protocolo.get()->setprotocoloIntegracaoPedido(88);
    soap::ObjectArray<nfe::TokenNF2> tokens;
    tokens.emplace_back().setToken("tk-1");
    tokens.emplace_back().setTipoNotaFiscalIntegrada(nfe::TipoNotaFiscalIntegrada::RemessaPallet);
    soap::Owned<contracts::Averbacao2> averbacao;
    soap::Owned<contracts::ValePedagio2> vale;
    vale.exchange(std::make_unique<contracts::ValePedagio2>());
    vale.get()->setCNPJFornecedor("");
    // A negative decimal below one keeps its sign and its trailing zero.
    vale.get()->setValorValePedagio(soap::DecimalHolder::parse("-0.10"));
    void* const integrar[] = {owned(protocolo), &tokens, owned(averbacao), owned(vale)};
    soap::Owned<contracts::RetornoOfboolean2> integrado;
    call(client, INFe, "IntegrarNotasFiscaisComAverbacaoeValePedagio", integrar, owned(integrado));
    ASSERT_NE(integrado.get(), nullptr);
    EXPECT_EQ(integrado.get()->Mensagem(), "0/88|tk-1/-|-/RemessaPallet|nil|/-0.10");

    // These come back as the first item's Numero, its DataEmissao "inicio 0" and the page total of
    // 25.
    std::int32_t carga = 4321, inicio = 0, limite = 25;
    void* const buscar[] = {&carga, &inicio, &limite};
    soap::Owned<nfe::RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2> pagina;
    call(client, INFe, "BuscarCanhotosAvulsos", buscar, owned(pagina));
    ASSERT_NE(pagina.get(), nullptr);
    EXPECT_EQ(pagina.get()->DataRetorno(), " ");
    const auto* page = pagina.get()->Objeto();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->NumeroTotalDeRegistro(), 25);
    ASSERT_EQ(page->Itens().size(), 2u);
    EXPECT_EQ(page->Itens()[0]->Numero(), 4321);
    EXPECT_EQ(page->Itens()[0]->DataEmissao(), "inicio 0");
    EXPECT_EQ(page->Itens()[0]->SituacaoCanhoto(), contracts::SituacaoCanhoto::RecebidoCliente);
    ASSERT_NE(page->Itens()[0]->Destinatario(), nullptr);
    EXPECT_EQ(page->Itens()[0]->Destinatario()->CPFCNPJ(), "12345678000199");
    EXPECT_FALSE(page->Itens()[1]->Numero_Specified());

    std::string os = "OS-77", container = "MSCU1234565";
    soap::Owned<soap::DecimalHolder> tara;
    tara.exchange(soap::DecimalHolder::parse("2200.50"));
    // The empty string in lacres still arrives as an item, hence the doubled comma. The empty
    // chaves leaves nothing after the last "|".
    std::vector<std::string> lacres = {"L-1", ""}, chaves;
    void* const coleta[] = {&os, &container, owned(tara), &lacres, &chaves};
    soap::Owned<contracts::RetornoOfboolean2> coletado;
    call(client, INFe, "EnvioNFeColeta", coleta, owned(coletado));
    ASSERT_NE(coletado.get(), nullptr);
    EXPECT_EQ(coletado.get()->Mensagem(), "OS-77|MSCU1234565|2200.50|L-1,,|");
}

TEST_F(Peers, MdfePeerReadsEachRequestAsWritten)
{
    // Four calls follow, matching the second argument.
    test::PeerProcess peer(ZULKA_MDFE_PEER, 4);
    soap::SoapClient client(peer.url(), transport);
    const auto& IMDFe = mdfe::interfaces::IMDFe;

    soap::Owned<mdfe::MDFeManual2> manual;
    manual.exchange(std::make_unique<mdfe::MDFeManual2>());
    soap::ObjectArray<mdfe::CIOT2> ciots;
    ciots.emplace_back().setNumero("123456789012");
    manual.get()->setListaCIOT(std::move(ciots));
    soap::ObjectArray<contracts::ValePedagio2> vales;
    vales.emplace_back().setNumeroComprovante("VP-1");
    manual.get()->setListaValePedagio(std::move(vales));
    // Zero and a negative protocol must both arrive as items.
    manual.get()->setProtocolosDasCargas({1001, 0, -1});
    void* const emissao[] = {owned(manual)};
    soap::Owned<mdfe::RetornoOfProtocoloMDFeManualUBGeyIFJ2> protocolo;
    call(client, IMDFe, "SolicitarEmissaoMDFe", emissao, owned(protocolo));
    ASSERT_NE(protocolo.get(), nullptr);
    EXPECT_EQ(protocolo.get()->Mensagem(), "ciot 123456789012|vale VP-1|carga 1001|carga 0|carga -1|");
    ASSERT_NE(protocolo.get()->Objeto(), nullptr);
    EXPECT_EQ(protocolo.get()->Objeto()->protocoloMDFeManual(), 1000);

    std::int32_t numero = 0;
    TipoDocumentoRetorno tipo = TipoDocumentoRetorno::Todos;
    void* const buscar[] = {&numero, &tipo};
    soap::Owned<mdfe::RetornoOfMDFeUBGeyIFJ2> manifesto;
    // The peer mirrors numero into Protocolo and tipo's name into PDF. The other members check
    // that lists with an empty string or -1, a date with milliseconds and offset, and an
    // enumeration value all read back.
    call(client, IMDFe, "BuscarMDFePorProtocolo", buscar, owned(manifesto));
    ASSERT_NE(manifesto.get(), nullptr);
    const auto* mdfe = manifesto.get()->Objeto();
    ASSERT_NE(mdfe, nullptr);
    EXPECT_EQ(mdfe->Protocolo(), 0);
    EXPECT_EQ(mdfe->PDF(), "Todos");
    EXPECT_EQ(mdfe->ChavesDeCTe(), (std::vector<std::string>{"k1", "", "k3"}));
    EXPECT_EQ(mdfe->ProtocolosDeCTe(), (std::vector<std::int32_t>{7, -1}));
    ASSERT_NE(mdfe->DataAutorizacao(), nullptr);
    EXPECT_EQ(mdfe->DataAutorizacao()->toString(), "2026-12-14T17:05:09.123-03:00");
    EXPECT_EQ(mdfe->StatusMDFe(), StatusMDFe::Encerrado);

    // A single-space motivo and a UTC date in Z form must both reach the peer as written.
    std::string chave = "3524", protocoloSefaz = "1352", mensagem = "ok", motivo = " ";
    StatusMDFe status = StatusMDFe::Todos;
    soap::Owned<soap::DateTimeHolder> evento;
    evento.exchange(soap::DateTimeHolder::parse("2026-12-15T08:30:00Z"));
    void* const situacao[] = {&chave, &status, &protocoloSefaz, owned(evento), &mensagem, &motivo};
    soap::Owned<contracts::RetornoOfboolean2> atualizado;
    call(client, IMDFe, "AtualizarSituacaoMDFeAquaviario", situacao, owned(atualizado));
    ASSERT_NE(atualizado.get(), nullptr);
    EXPECT_EQ(atualizado.get()->Mensagem(), "3524|Todos|1352|2026-12-15T08:30:00Z|ok| ");
    EXPECT_FALSE(atualizado.get()->Status());  // a refusal, handed over as it came
    EXPECT_EQ(atualizado.get()->CodigoMensagem(), 300);

    // The same key is reused as the only argument.
    void* const consulta[] = {&chave};
    soap::Owned<mdfe::RetornoOfStatusMDFeCgwIm_SdB2> estado;
    call(client, IMDFe, "ConsultaStatusMDFePorChaveCTe", consulta, owned(estado));
    ASSERT_NE(estado.get(), nullptr);
    EXPECT_EQ(estado.get()->Mensagem(), "3524");
    EXPECT_EQ(estado.get()->Objeto(), StatusMDFe::EventoInclusaoMotoristaEnviado);
}

TEST_F(Peers, CtePeerReadsEachRequestAsWritten)
{
    // Three calls follow, matching the second argument.
    test::PeerProcess peer(ZULKA_CTE_PEER, 3);
    soap::SoapClient client(peer.url(), transport);
    const auto& ICTe = cte::interfaces::ICTe;

    // The answer has to keep the keys' order. Each item carries protocol 501+i, and the empty key
    // comes back as NaoLocalizado.
    std::vector<std::string> chaves = {"k1", "", "k3"};
    void* const verificar[] = {&chaves};
    soap::Owned<cte::RetornoOfArrayOfSituacaoCTepIzbOyUQ2> situacoes;
    call(client, ICTe, "VerificarSituacaoCTe", verificar, owned(situacoes));
    ASSERT_NE(situacoes.get(), nullptr);
    const auto& items = situacoes.get()->Objeto();
    ASSERT_EQ(items.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->ChaveCTe(), chaves[i]);
        EXPECT_EQ(items[i]->ProtocoloCTe(), static_cast<std::int32_t>(501 + i));
        EXPECT_EQ(items[i]->SituacaoDocumento(),
                  chaves[i].empty() ? cte::SituacaoDocumento::NaoLocalizado : cte::SituacaoDocumento::Aprovado);
    }

    std::int32_t titulo = -5;
    // The observacao contains CDATA markup that has to arrive as plain text, not be unwrapped.
    std::string data = "15/01/2027", observacao = "<![CDATA[x]]>";
    soap::Owned<soap::DecimalHolder> acrescimo, desconto;
    acrescimo.exchange(soap::DecimalHolder::parse("0"));
    // This value has nineteen significant digits, more than a double holds exactly, so only
    // text-preserving decimals make it through.
    desconto.exchange(soap::DecimalHolder::parse("-123456789012345678.9"));
    void* const quitar[] = {&titulo, &data, &observacao, owned(acrescimo), owned(desconto)};
    soap::Owned<contracts::RetornoOfboolean2> quitado;
    call(client, ICTe, "QuitarTituloCTe", quitar, owned(quitado));
    ASSERT_NE(quitado.get(), nullptr);
    EXPECT_EQ(quitado.get()->Mensagem(), "-5|15/01/2027|<![CDATA[x]]>|0|-123456789012345678.9");
    EXPECT_TRUE(quitado.get()->Objeto());

    std::string inicial = " 01/12/2026", final_ = "2026-12-31", tipoOperacao, situacao = "A", token = "tk";
    TipoDocumentoRetorno tipo = TipoDocumentoRetorno::PDF;
    // The tipoOperacao is empty and limite is 0.
    std::int32_t inicio = 10, limite = 0;
    void* const periodo[] = {&inicial, &final_, &tipo, &inicio, &limite, &tipoOperacao, &situacao, &token};
    soap::Owned<cte::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2> pagina;
    call(client, ICTe, "BuscarCTesPorPeriodoTk", periodo, owned(pagina));
    ASSERT_NE(pagina.get(), nullptr);
    // The message carries every argument except limite, and the empty tipoOperacao shows up as
    // "||". The total of 0 matches the limite sent.
    EXPECT_EQ(pagina.get()->Mensagem(), " 01/12/2026|2026-12-31|PDF|10||A|tk");
    ASSERT_NE(pagina.get()->Objeto(), nullptr);
    EXPECT_EQ(pagina.get()->Objeto()->NumeroTotalDeRegistro(), 0);
    // An empty list that was present counts as specified, unlike an absent one.
    EXPECT_TRUE(pagina.get()->Objeto()->Itens_Specified());
    EXPECT_TRUE(pagina.get()->Objeto()->Itens().empty());
}

TEST_F(Peers, EachPeerReadsAnUploadedFileWhole)
{
    const struct {
        const char* server;
        const soap::InterfaceInfo& info;
        const char* operation;
        // The sizes cover a 5 MiB file, a single byte and an empty file. Each case starts its own
        // peer for one call.
        std::size_t size;
    } cases[] = {
        {ZULKA_NFE_PEER, nfe::interfaces::INFe, "EnviarArquivoXMLNFe", 5 * 1024 * 1024},
        {ZULKA_MDFE_PEER, mdfe::interfaces::IMDFe, "EnviarArquivoXMLMDFe", 1},
        {ZULKA_CTE_PEER, cte::interfaces::ICTe, "EnviarArquivoXMLCTe", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        test::PeerProcess peer(c.server, 1);
        soap::SoapClient client(peer.url(), transport);
        soap::ByteArray file = sampleFile(c.size);
        void* const arguments[] = {&file};
        soap::Owned<contracts::RetornoOfstring2> result;
        call(client, c.info, c.operation, arguments, owned(result));
        ASSERT_NE(result.get(), nullptr);
        // For the empty case, fileSummary is "0:0".
        EXPECT_EQ(result.get()->Objeto(), fileSummary(file));
    }
}

}  // namespace
}  // namespace zulka::services::fiscal_test
