// The fleet service's SOAP port against a peer that gSOAP generated from our WSDL, over the
// runtime's transport on a loopback port: every operation once, each answer showing what the
// peer read of the request.
#include "fleet_fixture.h"
#include "peer_calls.h"

#include "platform/soap/date_time.h"
#include "platform/soap/decimal.h"
#include "platform/soap/soap_client.h"
#include "services/fleet/fleet.h"

#include <sstream>

namespace zulka::services {
namespace {

using namespace fleet;
using interfaces::SiviraFullWebServiceSoap;

// Parses a dateTime from its text. The test expects offsets and fraction digits back exactly as
// written here.
std::unique_ptr<soap::DateTimeHolder> when(const char* text)
{
    return soap::DateTimeHolder::parse(text);
}

// Parses a decimal from its text. Trailing zeros such as those in "1234.500" are expected back
// unchanged.
std::unique_ptr<soap::DecimalHolder> amount(const char* text)
{
    return soap::DecimalHolder::parse(text);
}

// Builds one Entrega holding one NotaFiscal holding one Item, matching the peer's descent into
// first elements. Its odd values each surface in viagemRead: a negative Sequencia, an Item
// Sequencia of 255, a single-space Lote, a nil IdTransportadora, and Placa and InicioPreFrio left
// unset.
std::unique_ptr<Viagem> sampleViagem()
{
    auto viagem = std::make_unique<Viagem>();
    viagem->setIdentificador("V-1");
    viagem->setEstimativaInicio(when("2024-03-01T08:00:00-03:00"));
    // EstimativaFim has no offset; the peer does not echo it.
    viagem->setEstimativaFim(when("2024-03-01T18:00:00"));
    viagem->setIdCliente(41);
    // The peer prints this nil int as "nil", the fourth field of viagemRead.
    viagem->setIdTransportadoraNil();
    viagem->setPeso(amount("1234.500"));
    viagem->setViagemPrioritaria(2);
    viagem->setPossuiOrdemEspecial(true);
    // The arrays are filled innermost first and then moved into their parents (items into the
    // note, notes into the entrega, entregas into the viagem). Each reference from emplace_back is
    // used only before its array is moved.
    soap::ObjectArray<Entrega> entregas;
    Entrega& entrega = entregas.emplace_back();
    entrega.setSequencia(-3);
    entrega.setLatitude(amount("-23.5505199"));
    entrega.setEstimativaInicio(when("2024-03-01T09:00:00Z"));
    entrega.setEstimativaFim(when("2024-03-01T10:00:00Z"));
    entrega.setTempoEntregaNil();
    soap::ObjectArray<NotaFiscal> notas;
    NotaFiscal& nota = notas.emplace_back();
    nota.setNumero("000123");
    nota.setSerie(1);
    nota.setEstimativaInicio(when("2024-03-01T09:00:00Z"));
    nota.setEstimativaFim(when("2024-03-01T10:00:00Z"));
    nota.setValor(amount("99.99"));
    soap::ObjectArray<Item> itens;
    Item& item = itens.emplace_back();
    item.setSequencia(255);
    item.setLote(" ");
    // Sets seven decimal fields through member pointers to one value; the peer echoes only
    // Quantidade, as "0.001".
    for (auto setter : {&Item::setQuantidade, &Item::setValorUnitario, &Item::setPesoUnitario, &Item::setPesoTotalBruto,
                        &Item::setPesoTotalLiquido, &Item::setPesoLiquidoUnitario, &Item::setCubagemUnitaria})
        (item.*setter)(amount("0.001"));
    // ValidoAte has no offset and is expected back in that form, just before the Lote.
    item.setValidoAte(when("2025-01-31T00:00:00"));
    nota.setItens(std::move(itens));
    entrega.setNotasFiscais(std::move(notas));
    viagem->setEntregas(std::move(entregas));
    return viagem;
}

// Two recipients with no vlProdutoDestinatario, so the peer reports a count of 2, "Mercado A" and
// "nil".
std::unique_ptr<programacao> sampleProgramacao()
{
    auto schedule = std::make_unique<programacao>();
    schedule->setnrProgramacao("P-9");
    schedule->setvlPeso(amount("25000.75"));
    schedule->setdtPrevIniCarreg(when("2024-04-01T06:00:00"));
    schedule->setdtPrevFimCarreg(when("2024-04-01T07:00:00"));
    schedule->setdtConfirmacao(when("2024-03-31T12:00:00"));
    soap::ObjectArray<DestinatarioProgramacao> recipients;
    for (const char* client : {"Mercado A", "Mercado B"}) {
        auto& recipient = recipients.emplace_back();
        recipient.setdsCliDestino(client);
        recipient.setdtPrevChegada(when("2024-04-02T00:00:00"));
    }
    schedule->setdestinatarios(std::move(recipients));
    return schedule;
}

// Moves a built object into a soap::Owned. Object parameters in the argument arrays are passed as
// Owned values, as the date parameters are.
template <class T>
soap::Owned<T> ownedObject(std::unique_ptr<T> object)
{
    soap::Owned<T> owned;
    owned.exchange(std::move(object));
    return owned;
}

std::string documentText(const soap::XmlDocumentHolder* document)
{
    std::ostringstream out;
    // Raw formatting adds no indentation whitespace, and skipping the declaration lets the schema
    // element start the text at offset 0.
    document->document().save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

class FleetPeer : public RegisteredServices {
protected:
    // The password holds a space, '<', '&' and '>', so every operation that echoes it checks
    // escaping both ways. unidade 17 is the value expected back as ReturnID, Codigo and TripId.
    std::string login = "erp", senha = "s3nh@ <&>", cnpj = "12.345.678/0001-90";
    std::int32_t unidade = 17;
};

// The peer's Retorno of an operation: its Id and Mensagem.
void expectRetorno(soap::SoapClient& client, const char* operation, std::span<void* const> arguments, std::int32_t id,
                   const std::string& mensagem)
{
    soap::Owned<Retorno2> result;
    client.call(SiviraFullWebServiceSoap, operation, arguments, &result);
    // ASSERT stops this lambda if no Retorno was decoded, so the following reads never touch null.
    ASSERT_NE(result.get(), nullptr);
    EXPECT_EQ(result.get()->Id(), id);
    EXPECT_EQ(result.get()->Mensagem(), mensagem);
}

// A scheduling operation's answer: its number, what the peer read and the returned data set.
template <class Result>
void expectScheduling(soap::SoapClient& client, const char* operation, std::span<void* const> arguments,
                      const std::string& description, const std::string& row)
{
    soap::Owned<Result> result;
    client.call(SiviraFullWebServiceSoap, operation, arguments, &result);
    ASSERT_NE(result.get(), nullptr);
    // 17 is the fixture's unidade, echoed by the peer.
    EXPECT_EQ(result.get()->ReturnID(), 17);
    EXPECT_EQ(result.get()->ReturnDescription(), description);
    ASSERT_NE(result.get()->ReturnDataset(), nullptr);
    const std::string dataSet = documentText(result.get()->ReturnDataset()->schema());
    // Offset 0 confirms the schema was the first wildcard element.
    EXPECT_EQ(dataSet.find("<xs:schema"), 0u) << dataSet;
    // The row is searched for in the serialized form, so an entity in it must appear escaped, as
    // "&amp;".
    EXPECT_NE(dataSet.find(R"(<NewDataSet xmlns=""><Table diffgr:id="Table1">)" + row + "</Table>"), std::string::npos)
        << dataSet;
}

TEST_F(FleetPeer, EveryOperationOfTheSoapPortRoundTripsThroughAGeneratedServer)
{
    // The fields are, in order: credentials, CNPJ, programacao number, vlPeso, dtPrevIniCarreg,
    // recipient count, first recipient name, and the last recipient's amount, which is nil.
    const std::string schedulingRead = "erp|s3nh@ <&>|12.345.678/0001-90|P-9|25000.75|2024-04-01T06:00:00|2|Mercado A|nil";
    // These are the Viagem fields, then per level the count and fields of the first Entrega,
    // NotaFiscal and Item. The final single space is the Lote.
    const std::string viagemRead = "erp|s3nh@ <&>|V-1|2024-03-01T08:00:00-03:00|41|nil|-|1234.500|2|true|nil|"
                                   "1|-3|-23.5505199|nil|1|000123|1|99.99|1|255|0.001|2025-01-31T00:00:00| ";
    // Each entry pairs an operation name with a lambda that sends that operation through the
    // client and checks what the peer read.
    const test::PeerCalls calls = {
        {"sgrImportarProgramacao",
         [&](soap::SoapClient& client) {
             auto schedule = ownedObject(sampleProgramacao());
             // Arguments are untyped pointers in the operation's parameter order: login, password,
             // CNPJ, unit, then the programacao.
             void* arguments[] = {&login, &senha, &cnpj, &unidade, &schedule};
             expectScheduling<sgrAdicionarProgramacaoResult>(client, "sgrImportarProgramacao", arguments,
                                                             "importar|" + schedulingRead, "importada");
         }},
        {"sgrAdicionarProgramacao",
         [&](soap::SoapClient& client) {
             auto schedule = ownedObject(sampleProgramacao());
             void* arguments[] = {&login, &senha, &cnpj, &unidade, &schedule};
             expectScheduling<sgrAdicionarProgramacaoResult>(client, "sgrAdicionarProgramacao", arguments,
                                                             "adicionar|" + schedulingRead, "adicionada &amp; aceita");
         }},
        {"sgrCancelaProgramacao",
         [&](soap::SoapClient& client) {
             // The empty detalhe must arrive as an empty element; the peer would print "-" if it
             // were missing.
             std::string programacao = "P-9", motivo = "M1", detalhe = "", email = "a@b.c";
             void* arguments[] = {&login, &senha, &cnpj, &unidade, &programacao, &motivo, &detalhe, &email};
             soap::Owned<sgrCancelaProgramacaoResult2> result;
             client.call(SiviraFullWebServiceSoap, "sgrCancelaProgramacao", arguments, &result);
             ASSERT_NE(result.get(), nullptr);
             EXPECT_EQ(result.get()->Codigo(), 17);
             EXPECT_EQ(result.get()->Mensagem(), "erp|s3nh@ <&>|P-9|M1||a@b.c");
         }},
        {"sgrEditarProgramacao",
         [&](soap::SoapClient& client) {
             auto schedule = ownedObject(sampleProgramacao());
             void* arguments[] = {&login, &senha, &cnpj, &unidade, &schedule};
             expectScheduling<sgrEditarProgramacaoResult>(client, "sgrEditarProgramacao", arguments,
                                                          "editar|" + schedulingRead, "editada");
         }},
        {"sgrRetornaReservasCliente",
         [&](soap::SoapClient& client) {
             soap::Owned<soap::DateTimeHolder> from, to;
             from.exchange(when("2024-01-01T00:00:00Z"));
             // A fractional second and a positive offset are expected back exactly in DTULTPOS.
             to.exchange(when("2024-01-31T23:59:59.999+01:00"));
             void* arguments[] = {&login, &senha, &cnpj, &unidade, &from, &to};
             soap::Owned<sgrRetornaReservasClienteResult2> result;
             client.call(SiviraFullWebServiceSoap, "sgrRetornaReservasCliente", arguments, &result);
             ASSERT_NE(result.get(), nullptr);
             ASSERT_NE(result.get()->sgrRetornaReservasCliente(), nullptr);
             const auto& rows = result.get()->sgrRetornaReservasCliente()->Table();
             // The peer lists one row object twice, so two rows are expected.
             ASSERT_EQ(rows.size(), 2u);
             EXPECT_EQ(rows[1]->CDMONIT(), cnpj);
             EXPECT_EQ(rows[1]->CDPROGRAMACAO(), "17");
             EXPECT_EQ(rows[1]->DTINCL()->toString(), "2024-01-01T00:00:00Z");
             EXPECT_EQ(rows[1]->DTULTPOS()->toString(), "2024-01-31T23:59:59.999+01:00");
             // The peer never sets NRPLACA, so the client must not report it as present.
             EXPECT_FALSE(rows[1]->NRPLACA_Specified());
         }},
        {"Autenticar",
         [&](soap::SoapClient& client) {
             std::string empty;
             // An empty password makes the peer's Id 0; a missing element would print as "-" and
             // give 1.
             void* arguments[] = {&login, &empty};
             soap::Owned<Retorno2> result;
             client.call(SiviraFullWebServiceSoap, "Autenticar", arguments, &result);
             ASSERT_NE(result.get(), nullptr);
             // The empty password arrived as an empty element, not as a missing one.
             EXPECT_EQ(result.get()->Id(), 0);
             EXPECT_EQ(result.get()->Mensagem(), "erp");
             EXPECT_TRUE(result.get()->Identificador_Specified());
             EXPECT_EQ(result.get()->Identificador(), "");
         }},
        {"ImportarViagem",
         [&](soap::SoapClient& client) {
             auto viagem = ownedObject(sampleViagem());
             void* arguments[] = {&login, &senha, &viagem};
             expectRetorno(client, "ImportarViagem", arguments, 7, viagemRead);
         }},
        {"ImportarVendedor",
         [&](soap::SoapClient& client) {
             auto pessoa = ownedObject(std::make_unique<Pessoa>());
             pessoa.get()->setCodigo("V1");
             // A non-ASCII name checks that UTF-8 text survives the round trip.
             pessoa.get()->setNome("Ana Lúcia");
             void* arguments[] = {&login, &senha, &pessoa};
             expectRetorno(client, "ImportarVendedor", arguments, 8, "vendedor|V1|Ana Lúcia|-");
         }},
        {"ImportarGerente",
         [&](soap::SoapClient& client) {
             auto pessoa = ownedObject(std::make_unique<Pessoa>());
             // An empty Email gives an empty last field, while the unset Codigo and Nome print
             // "-".
             pessoa.get()->setEmail("");
             void* arguments[] = {&login, &senha, &pessoa};
             expectRetorno(client, "ImportarGerente", arguments, 9, "gerente|-|-|");
         }},
        {"ImportarSupervisor",
         [&](soap::SoapClient& client) {
             auto pessoa = ownedObject(std::make_unique<Pessoa>());
             pessoa.get()->setCodigo("S1");
             void* arguments[] = {&login, &senha, &pessoa};
             expectRetorno(client, "ImportarSupervisor", arguments, 10, "supervisor|S1|-|-");
         }},
        {"ImportarPromotor",
         [&](soap::SoapClient& client) {
             auto pessoa = ownedObject(std::make_unique<Pessoa>());
             pessoa.get()->setNome("P");
             void* arguments[] = {&login, &senha, &pessoa};
             expectRetorno(client, "ImportarPromotor", arguments, 11, "promotor|-|P|-");
         }},
        {"ImportarMotorista",
         [&](soap::SoapClient& client) {
             auto motorista = ownedObject(std::make_unique<Motorista>());
             motorista.get()->setNome("João");
             motorista.get()->setCPF("123");
             motorista.get()->setDataAdmissao(when("2020-02-29T00:00:00"));
             motorista.get()->setAtivo(true);
             // A negative TempoServico checks signed integers in a nested object.
             motorista.get()->setTempoServico(-1);
             void* arguments[] = {&login, &senha, &motorista};
             expectRetorno(client, "ImportarMotorista", arguments, 12, "João|123|2020-02-29T00:00:00|true|-1");
         }},
        {"GravarLog",
         [&](soap::SoapClient& client) {
             std::string texto = "linha\tcom tab", arquivo = "";
             void* arguments[] = {&login, &senha, &texto, &arquivo};
             // GravarLog has no result to read, so nullptr is passed. The peer answers with a
             // sender fault unless Texto arrives non-empty, so the tab-containing text must reach
             // it.
             client.call(SiviraFullWebServiceSoap, "GravarLog", arguments, nullptr);
         }},
        {"ImportarCliente",
         [&](soap::SoapClient& client) {
             auto cliente = ownedObject(std::make_unique<Cliente>());
             cliente.get()->setLatitude(amount("-23.5"));
             cliente.get()->setLongitude(amount("-46.6333333333"));
             // '<' and non-ASCII characters in a nested string field must come back unescaped in
             // the Mensagem.
             cliente.get()->setNome("Açougue <Central>");
             void* arguments[] = {&login, &senha, &cliente};
             expectRetorno(client, "ImportarCliente", arguments, 14, "-23.5|-46.6333333333|Açougue <Central>");
         }},
        {"ImportarTransportadora",
         [&](soap::SoapClient& client) {
             auto transportadora = ownedObject(std::make_unique<Transportadora>());
             transportadora.get()->setCNPJ(cnpj);
             // Unidade is left unset and is expected back as false.
             transportadora.get()->setCooperativa(true);
             void* arguments[] = {&login, &senha, &transportadora};
             expectRetorno(client, "ImportarTransportadora", arguments, 15, cnpj + "|false|true");
         }},
        {"ImportarProduto",
         [&](soap::SoapClient& client) {
             auto produto = ownedObject(std::make_unique<Produto>());
             // Peso is left unset, so the peer prints "nil" between Codigo and Status.
             produto.get()->setCodigo("C-1");
             produto.get()->setStatus(4);
             void* arguments[] = {&login, &senha, &produto};
             expectRetorno(client, "ImportarProduto", arguments, 16, "C-1|nil|4");
         }},
        {"RetornarViagemDevolucao",
         [&](soap::SoapClient& client) {
             bool fechadas = true, canceladas = false;
             std::int32_t horas = 48;
             // The flags and hours arrive at the peer as viagemFechadas, viagensCanceladas and
             // periodoHoras.
             void* arguments[] = {&login, &senha, &cnpj, &fechadas, &canceladas, &horas};
             soap::ObjectArray<RetornoDevolucao> result;
             client.call(SiviraFullWebServiceSoap, "RetornarViagemDevolucao", arguments, &result);
             ASSERT_EQ(result.size(), 1u);
             EXPECT_EQ(result[0]->TipoRetorno(), 48);
             EXPECT_EQ(result[0]->NumeroViagem(), cnpj);
             // fechadas true and canceladas false give "fechadas|ativas".
             EXPECT_EQ(result[0]->Motivo(), "fechadas|ativas");
             const auto& itens = result[0]->ItensDevolvidos();
             ASSERT_EQ(itens.size(), 2u);
             ASSERT_NE(itens[0]->QtdeDevolvida(), nullptr);
             EXPECT_EQ(itens[0]->QtdeDevolvida()->toString(), "1.500");
             // The peer sends the second item without a quantity, so the decoded decimal must be
             // null while its code is still read.
             EXPECT_EQ(itens[1]->QtdeDevolvida(), nullptr);
             EXPECT_EQ(itens[1]->Codigo(), "I1");
         }},
        {"CancelarViagem",
         [&](soap::SoapClient& client) {
             // The smallest int32 is written as an expression because the literal 2147483648 does
             // not fit in an int. It checks that the extreme value round-trips as the Retorno Id.
             std::int32_t id = -2147483647 - 1;
             std::string identificador = "V-1", anomalia = "quebra";
             void* arguments[] = {&login, &senha, &id, &identificador, &cnpj, &anomalia};
             expectRetorno(client, "CancelarViagem", arguments, id, "V-1|" + cnpj + "|quebra");
         }},
        {"ConsultaIndicadores",
         [&](soap::SoapClient& client) {
             // The empty CNPJ gives an empty field in Motivo. The "-00:00" offset is expected back
             // as written, not rewritten as "Z".
             std::string tipo = "T", transportadora = "";
             soap::Owned<soap::DateTimeHolder> from, to;
             from.exchange(when("2024-01-01T00:00:00"));
             to.exchange(when("2024-02-01T00:00:00-00:00"));
             void* arguments[] = {&login, &senha, &unidade, &tipo, &transportadora, &from, &to};
             soap::ObjectArray<Indicadores> result;
             client.call(SiviraFullWebServiceSoap, "ConsultaIndicadores", arguments, &result);
             ASSERT_EQ(result.size(), 1u);
             EXPECT_EQ(result[0]->TripId(), 17);
             // These decimals are fixed by the peer and check response decimal parsing, including
             // a negative value.
             EXPECT_EQ(result[0]->EfetividadeNF()->toString(), "0.95");
             EXPECT_EQ(result[0]->Largada()->toString(), "-1.5");
             EXPECT_EQ(result[0]->Motivo(), "T||2024-01-01T00:00:00|2024-02-01T00:00:00-00:00");
         }},
        {"ImportarRoteiroViagem",
         [&](soap::SoapClient& client) {
             auto roteiro = ownedObject(std::make_unique<RoteiroViagem>());
             roteiro.get()->setIdentificador("R-1");
             soap::ObjectArray<CoordenadaRoteiro> coordenadas;
             // Two coordinates with orders 1 and 2, which the peer lists as "lat,lon#order".
             for (int order = 1; order <= 2; ++order) {
                 auto& point = coordenadas.emplace_back();
                 point.setLatitude(amount(order == 1 ? "-23.1" : "-23.2"));
                 point.setLongitude(amount("-46.0"));
                 point.setOrderm(order);
             }
             roteiro.get()->setCoordenadas(std::move(coordenadas));
             void* arguments[] = {&login, &senha, &roteiro};
             // No Placa was set, so the second field is "-".
             expectRetorno(client, "ImportarRoteiroViagem", arguments, 20, "R-1|-|2|-23.1,-46.0#1|-23.2,-46.0#2");
         }},
        {"RetornarAnomalias",
         [&](soap::SoapClient& client) {
             bool fechadas = false, canceladas = true;
             std::int32_t horas = 0;
             // canceladas true drives DevolucaoContabil; horas 0 is sent as a real value, not
             // omitted.
             void* arguments[] = {&login, &senha, &cnpj, &fechadas, &canceladas, &horas};
             soap::ObjectArray<Anomalia> result;
             client.call(SiviraFullWebServiceSoap, "RetornarAnomalias", arguments, &result);
             ASSERT_EQ(result.size(), 1u);
             EXPECT_EQ(result[0]->CNPJUnidade(), cnpj);
             EXPECT_TRUE(result[0]->DevolucaoContabil());
             ASSERT_EQ(result[0]->ItensDevolvidos().size(), 1u);
             EXPECT_EQ(result[0]->ItensDevolvidos()[0]->PesoBrutoDevolvido()->toString(), "12.345");
             EXPECT_EQ(result[0]->ItensDevolvidos()[0]->IdArea(), 4);
         }},
        {"RetornarNFsEntregues",
         [&](soap::SoapClient& client) {
             bool fechadas = true;
             std::int32_t horas = 12;
             void* arguments[] = {&login, &senha, &cnpj, &fechadas, &horas};
             soap::ObjectArray<NotaEntregue> result;
             client.call(SiviraFullWebServiceSoap, "RetornarNFsEntregues", arguments, &result);
             ASSERT_EQ(result.size(), 2u);
             EXPECT_EQ(result[1]->Serie(), 2);
             // IdViagem echoes the 12 hours sent, and the second note carries Serie 2.
             EXPECT_EQ(result[1]->IdViagem(), 12);
             EXPECT_TRUE(result[1]->EntregaManual());
             EXPECT_EQ(result[1]->ConclusaoEntrega()->toString(), "2024-05-01T08:30:00-03:00");
         }},
        {"RetornarStatusVeiculo",
         [&](soap::SoapClient& client) {
             std::string placa = "ABC1D23";
             void* arguments[] = {&login, &senha, &placa};
             soap::Owned<StatusVeiculo2> result;
             client.call(SiviraFullWebServiceSoap, "RetornarStatusVeiculo", arguments, &result);
             ASSERT_NE(result.get(), nullptr);
             // The decoded object must have exactly the StatusVeiculo2 class.
             EXPECT_EQ(result.get()->classInfo(), &types::StatusVeiculo2);
             EXPECT_EQ(result.get()->Placa(), "ABC1D23");
             EXPECT_EQ(result.get()->Status(), "Em viagem");
             EXPECT_EQ(result.get()->CodigoStatus(), 3);
         }},
        {"ConsultarPlacaDisponivel",
         [&](soap::SoapClient& client) {
             // A single-space plate checks that whitespace-only text is kept, not trimmed or
             // dropped.
             std::string placa = " ";
             void* arguments[] = {&login, &senha, &placa};
             soap::Owned<StatusVeiculo2> result;
             client.call(SiviraFullWebServiceSoap, "ConsultarPlacaDisponivel", arguments, &result);
             ASSERT_NE(result.get(), nullptr);
             EXPECT_EQ(result.get()->Placa(), " ");
             // The peer leaves Status null for this operation.
             EXPECT_FALSE(result.get()->Status_Specified());
         }},
        {"ImportarViagemFaturada",
         [&](soap::SoapClient& client) {
             auto viagem = ownedObject(sampleViagem());
             void* arguments[] = {&login, &senha, &viagem};
             expectRetorno(client, "ImportarViagemFaturada", arguments, 25, viagemRead);
         }},
        {"ImportarViagemPlanejada",
         [&](soap::SoapClient& client) {
             auto planejada = ownedObject(std::make_unique<ViagemPlanejada>());
             // DataConfirmacao is never set, so the peer prints "nil". PesoTotal's "10.0" must
             // keep its trailing zero.
             ViagemPlanejada& v = *planejada.get();
             v.setIdentificador("VP-1");
             v.setDataCriacao(when("2024-06-01T00:00:00"));
             v.setDataEstimada(when("2024-06-02T00:00:00"));
             for (auto setter : {&ViagemPlanejada::setPesoTotal, &ViagemPlanejada::setPesoLiquidoTotal,
                                 &ViagemPlanejada::setCubagemTotal, &ViagemPlanejada::setValorTotal})
                 (v.*setter)(amount("10.0"));
             v.setIdEmbarcador(5);
             v.setStatus(1);
             soap::ObjectArray<EntregaPlanejada> entregas;
             for (int sequence = 1; sequence <= 2; ++sequence) {
                 auto& entrega = entregas.emplace_back();
                 entrega.setSequencia(sequence);
                 entrega.setCodigoCliente("C" + std::to_string(sequence));
                 entrega.setDataCriacao(when("2024-06-01T00:00:00"));
                 entrega.setEstimativaInicio(when("2024-06-02T08:00:00"));
                 entrega.setEstimativaFim(when("2024-06-02T09:00:00"));
                 for (auto setter : {&EntregaPlanejada::setPesoTotal, &EntregaPlanejada::setPesoLiquidoTotal,
                                     &EntregaPlanejada::setCubagemTotal, &EntregaPlanejada::setValorTotal})
                     (entrega.*setter)(amount("1"));
             }
             v.setEntregas(std::move(entregas));
             void* arguments[] = {&login, &senha, &planejada};
             // The answer ends with one "sequence:client" pair per planned delivery, in order.
             expectRetorno(client, "ImportarViagemPlanejada", arguments, 26, "VP-1|nil|5|10.0|1|1:C1|2:C2");
         }},
        {"CancelarViagemPlanejada",
         [&](soap::SoapClient& client) {
             std::int32_t id = 99;
             // An empty identifier prints as nothing, so the expected Mensagem is "|x".
             std::string identificador = "", anomalia = "x";
             void* arguments[] = {&login, &senha, &id, &identificador, &anomalia};
             expectRetorno(client, "CancelarViagemPlanejada", arguments, 99, "|x");
         }},
    };
    // Runs every entry of the table against the peer named by ZULKA_FLEET_PEER on the
    // SiviraFullWebServiceSoap port.
    test::callEveryOperation(SiviraFullWebServiceSoap, ZULKA_FLEET_PEER, calls);
}

}  // namespace
}  // namespace zulka::services
