// The fleet service's peer: a server that gSOAP generates from the WSDL our generator wrote for
// SiviraFullWebServiceSoap. Each operation answers with what it read of the request, so the
// client's test sees whether every parameter and nested member arrived as sent.
#include "soapH.h"
#include "SiviraFullWebServiceSoapBinding.nsmap"
#include "peer_serve.h"

#include <string>
#include <vector>

namespace {

// Prints an absent string element as "-" and an empty one as nothing. The peer's answers can
// therefore tell the two apart: a Pessoa whose Email is set to "" comes back as "gerente|-|-|",
// with an empty last field.
std::string text(const std::string* value)
{
    return value != nullptr ? *value : "-";
}

// A nillable decimal or dateTime, which the peer holds as its text.
std::string nillable(const std::string* value)
{
    // A missing value prints as "nil" rather than "-". The test's expected strings therefore show
    // at a glance which fields are decimals or dates, for example the unset InicioPreFrio of the
    // sample Viagem.
    return value != nullptr ? *value : "nil";
}

// Both a nil and an absent int print "nil"; a present one prints as decimal digits, so IdUnidade
// 17 becomes "17".
std::string text(const int* value)
{
    return value != nullptr ? std::to_string(*value) : "nil";
}

// Allocates the copy in the soap context's managed memory. The response is serialized after the
// handler returns, so a pointer to a local string would dangle by then.
std::string* owned(soap* context, const std::string& value)
{
    std::string* copy = soap_new_std__string(context);
    *copy = value;
    return copy;
}

// Builds the common Retorno answer. Identificador stays null unless the caller passes one, which
// is how Autenticar lets the client observe whether the password element arrived at all.
flt__Retorno* retorno(soap* context, int id, const std::string& mensagem, const std::string* identificador = nullptr)
{
    flt__Retorno* result = soap_new_flt__Retorno(context);
    result->Id = id;
    result->Mensagem = owned(context, mensagem);
    result->Identificador = identificador != nullptr ? owned(context, *identificador) : nullptr;
    return result;
}

// Joins login and password with '|'; the fixture's values give "erp|s3nh@ <&>".
std::string credentials(const std::string* login, const std::string* senha)
{
    return text(login) + "|" + text(senha);
}

// Summarises a programacao as pipe-joined fields: the credentials, the CNPJ, the number, vlPeso,
// dtPrevIniCarreg, the recipient count, then the first recipient's name and the last recipient's
// vlProdutoDestinatario. The sample programacao yields "...|P-9|25000.75|...|2|Mercado A|nil".
std::string scheduling(const std::string* login, const std::string* senha, const std::string* cnpj,
                       const flt__programacao* programacao)
{
    std::string out = credentials(login, senha) + "|" + text(cnpj);
    // A missing programacao gives a marker string instead of dereferencing null.
    if (programacao == nullptr)
        return out + "|no programacao";
    // dtPrevIniCarreg is a plain string member, not a pointer, so it is appended as it arrived,
    // with no fallback.
    out += "|" + text(programacao->nrProgramacao) + "|" + nillable(programacao->vlPeso) + "|" + programacao->dtPrevIniCarreg;
    const auto* recipients = programacao->destinatarios;
    // A missing destinatarios wrapper counts as zero recipients.
    out += "|" + std::to_string(recipients != nullptr ? recipients->DestinatarioProgramacao.size() : 0);
    // Reading front() and back() covers both ends of the list: with two recipients the name comes
    // from the first and the amount from the second, while a single recipient supplies both.
    if (recipients != nullptr && !recipients->DestinatarioProgramacao.empty())
        out += "|" + text(recipients->DestinatarioProgramacao.front()->dsCliDestino) + "|" +
               nillable(recipients->DestinatarioProgramacao.back()->vlProdutoDestinatario);
    return out;
}

// A data set as the service returns one: its schema, then its rows, standing in ReturnDataset.
flt__ReturnDataset* dataSet(soap* context, const std::string& row)
{
    // Returns two wildcard elements in a fixed order: a schema, then a diffgram with one Table
    // row. The test serializes the result and expects it to begin with "<xs:schema", so swapping
    // the two would fail.
    flt__ReturnDataset* result = soap_new_flt__ReturnDataset(context);
    const std::string schema =
        R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" id="NewDataSet"><xs:element name="Table" type="xs:string"/></xs:schema>)";
    // The row is spliced in as raw markup, not escaped text. Callers must pass well-formed XML,
    // which is why the Adicionar handler writes "&amp;" itself.
    const std::string rows = R"(<diffgr:diffgram xmlns:diffgr="urn:schemas-microsoft-com:xml-diffgram-v1">)"
                             R"(<NewDataSet xmlns=""><Table diffgr:id="Table1">)" +
                             row + "</Table></NewDataSet></diffgr:diffgram>";
    for (const std::string& markup : {schema, rows})
        result->__any.push_back(soap_strdup(context, markup.c_str()));
    return result;
}

// Walks only the first Entrega, then its first NotaFiscal, then that note's first Item. At each
// level it appends the list size and a few fields, and it ends with "|0" at the first level whose
// list is missing or empty.
std::string viagem(const flt__Viagem* v)
{
    if (v == nullptr)
        return "no viagem";
    // The sample Viagem gives "V-1|<estimate>|41|nil|-|1234.500|2|true|nil". The nil
    // IdTransportadora prints "nil", the unset Placa prints "-", and the unset InicioPreFrio
    // prints "nil".
    std::string out = text(v->Identificador) + "|" + v->EstimativaInicio + "|" + text(v->IdCliente) + "|" +
                      text(v->IdTransportadora) + "|" + text(v->Placa) + "|" + nillable(v->Peso) + "|" +
                      std::to_string(v->ViagemPrioritaria) + "|" + (v->PossuiOrdemEspecial ? "true" : "false") + "|" +
                      nillable(v->InicioPreFrio);
    if (v->Entregas == nullptr || v->Entregas->Entrega.empty())
        return out + "|0";
    const flt__Entrega* entrega = v->Entregas->Entrega.front();
    // With the sample this appends "|1|-3|-23.5505199|nil": one entrega, its negative Sequencia,
    // its latitude as text, and the nil TempoEntrega.
    out += "|" + std::to_string(v->Entregas->Entrega.size()) + "|" + std::to_string(entrega->Sequencia) + "|" +
           nillable(entrega->Latitude) + "|" + text(entrega->TempoEntrega);
    if (entrega->NotasFiscais == nullptr || entrega->NotasFiscais->NotaFiscal.empty())
        return out + "|0";
    const flt__NotaFiscal* nota = entrega->NotasFiscais->NotaFiscal.front();
    out += "|" + std::to_string(entrega->NotasFiscais->NotaFiscal.size()) + "|" + text(nota->Numero) + "|" +
           text(nota->Serie) + "|" + nillable(nota->Valor);
    if (nota->Itens == nullptr || nota->Itens->Item.empty())
        return out + "|0";
    const flt__Item* item = nota->Itens->Item.front();
    // Quantidade is a plain string member appended directly. The Lote is the last field, so the
    // sample's single-space Lote leaves viagemRead ending in a space.
    return out + "|" + std::to_string(nota->Itens->Item.size()) + "|" + std::to_string(item->Sequencia) + "|" +
           item->Quantidade + "|" + nillable(item->ValidoAte) + "|" + text(item->Lote);
}

// Prefixes the role so that each of the four Pessoa operations answers distinguishably; a missing
// Pessoa gives "no <role>".
std::string pessoa(const char* role, const flt__Pessoa* p)
{
    return p == nullptr ? std::string("no ") + role
                        : std::string(role) + "|" + text(p->Codigo) + "|" + text(p->Nome) + "|" + text(p->Email);
}

}  // namespace

// Each __flt__ handler fills its response in place. Returning SOAP_OK has the runtime send it, and
// a missing IdUnidade is echoed as -1.
int __flt__sgrImportarProgramacao(soap* context, _flt__sgrImportarProgramacao* in, _flt__sgrImportarProgramacaoResponse& out)
{
    // The Importar operation answers with the same result type as Adicionar, and the test reads
    // both through sgrAdicionarProgramacaoResult.
    out.sgrImportarProgramacaoResult = soap_new_flt__sgrAdicionarProgramacaoResult(context);
    out.sgrImportarProgramacaoResult->ReturnID = in->IdUnidade != nullptr ? *in->IdUnidade : -1;
    out.sgrImportarProgramacaoResult->ReturnDescription =
        owned(context, "importar|" + scheduling(in->Login, in->Senha, in->CNPJUnidade, in->programacao));
    // The row text differs per operation, so the test can confirm which handler built the data
    // set.
    out.sgrImportarProgramacaoResult->ReturnDataset = dataSet(context, "importada");
    return SOAP_OK;
}

int __flt__sgrAdicionarProgramacao(soap* context, _flt__sgrAdicionarProgramacao* in, _flt__sgrAdicionarProgramacaoResponse& out)
{
    out.sgrAdicionarProgramacaoResult = soap_new_flt__sgrAdicionarProgramacaoResult(context);
    out.sgrAdicionarProgramacaoResult->ReturnID = in->IdUnidade != nullptr ? *in->IdUnidade : -1;
    out.sgrAdicionarProgramacaoResult->ReturnDescription =
        owned(context, "adicionar|" + scheduling(in->Login, in->Senha, in->CNPJUnidade, in->programacao));
    // The entity is already escaped because dataSet inserts the row as markup. The test then finds
    // "adicionada &amp; aceita" in the re-serialized document.
    out.sgrAdicionarProgramacaoResult->ReturnDataset = dataSet(context, "adicionada &amp; aceita");
    return SOAP_OK;
}

int __flt__sgrCancelaProgramacao(soap* context, _flt__sgrCancelaProgramacao* in, _flt__sgrCancelaProgramacaoResponse& out)
{
    out.sgrCancelaProgramacaoResult = soap_new_flt__sgrCancelaProgramacaoResult(context);
    // Unlike the other scheduling operations, this one echoes IdUnidade in Codigo and reports what
    // it read in Mensagem.
    out.sgrCancelaProgramacaoResult->Codigo = in->IdUnidade != nullptr ? *in->IdUnidade : -1;
    out.sgrCancelaProgramacaoResult->Mensagem =
        owned(context, credentials(in->Login, in->Senha) + "|" + text(in->cdProgramacao) + "|" +
                           text(in->cdMotivoCancelaProg) + "|" + text(in->dsDetalhamentoCancela) + "|" + text(in->dsEmail));
    return SOAP_OK;
}

int __flt__sgrEditarProgramacao(soap* context, _flt__sgrEditarProgramacao* in, _flt__sgrEditarProgramacaoResponse& out)
{
    out.sgrEditarProgramacaoResult = soap_new_flt__sgrEditarProgramacaoResult(context);
    out.sgrEditarProgramacaoResult->ReturnID = in->IdUnidade != nullptr ? *in->IdUnidade : -1;
    out.sgrEditarProgramacaoResult->ReturnDescription =
        owned(context, "editar|" + scheduling(in->Login, in->Senha, in->CNPJUnidade, in->programacao));
    out.sgrEditarProgramacaoResult->ReturnDataset = dataSet(context, "editada");
    return SOAP_OK;
}

int __flt__sgrRetornaReservasCliente(soap* context, _flt__sgrRetornaReservasCliente* in,
                                     _flt__sgrRetornaReservasClienteResponse& out)
{
    // The row's date members are plain strings here, so both dates are echoed into two fields each
    // as the text that arrived.
    flt__Table1* row = soap_new_flt__Table1(context);
    row->CDMONIT = owned(context, text(in->CNPJUnidade));
    // IdUnidade goes through the int overload, so 17 becomes "17" and a missing one "nil".
    row->CDPROGRAMACAO = owned(context, text(in->IdUnidade));
    row->DTINCL = row->DTPREVCHEGADA = text(in->dtInicial);
    row->DTPREVORIG = row->DTULTPOS = text(in->dtFinal);
    auto* reservas = soap_new_flt__sgrRetornaReservasCliente(context);
    reservas->Table = soap_new_flt__ArrayOfTable1(context);
    // Both entries point at the same row object, which gives the client a two-element array to
    // index; the test reads the second entry.
    reservas->Table->Table1 = {row, row};
    out.sgrRetornaReservasClienteResult = soap_new_flt__sgrRetornaReservasClienteResult(context);
    out.sgrRetornaReservasClienteResult->sgrRetornaReservasCliente = reservas;
    return SOAP_OK;
}

int __flt__Autenticar(soap* context, _flt__Autenticar* in, _flt__AutenticarResponse& out)
{
    // Id is the length of the password as printed. An empty password element gives Id 0 and an
    // empty Identificador, while a missing one would give "-" (Id 1) and a null Identificador.
    out.AutenticarResult = retorno(context, static_cast<int>(text(in->Senha).size()), text(in->Login), in->Senha);
    return SOAP_OK;
}

int __flt__ImportarViagem(soap* context, _flt__ImportarViagem* in, _flt__ImportarViagemResponse& out)
{
    // Each Retorno-based operation answers with its own fixed Id, so the test can tell which
    // handler ran; ImportarViagemFaturada shares the summary but answers 25.
    out.ImportarViagemResult = retorno(context, 7, credentials(in->Login, in->Senha) + "|" + viagem(in->Viagem));
    return SOAP_OK;
}

int __flt__ImportarViagemFaturada(soap* context, _flt__ImportarViagemFaturada* in, _flt__ImportarViagemFaturadaResponse& out)
{
    out.ImportarViagemFaturadaResult = retorno(context, 25, credentials(in->Login, in->Senha) + "|" + viagem(in->Viagem));
    return SOAP_OK;
}

int __flt__ImportarVendedor(soap* context, _flt__ImportarVendedor* in, _flt__ImportarVendedorResponse& out)
{
    out.ImportarVendedorResult = retorno(context, 8, pessoa("vendedor", in->Vendedor));
    return SOAP_OK;
}

int __flt__ImportarGerente(soap* context, _flt__ImportarGerente* in, _flt__ImportarGerenteResponse& out)
{
    out.ImportarGerenteResult = retorno(context, 9, pessoa("gerente", in->Gerente));
    return SOAP_OK;
}

int __flt__ImportarSupervisor(soap* context, _flt__ImportarSupervisor* in, _flt__ImportarSupervisorResponse& out)
{
    out.ImportarSupervisorResult = retorno(context, 10, pessoa("supervisor", in->Supervisor));
    return SOAP_OK;
}

int __flt__ImportarPromotor(soap* context, _flt__ImportarPromotor* in, _flt__ImportarPromotorResponse& out)
{
    out.ImportarPromotorResult = retorno(context, 11, pessoa("promotor", in->Promotor));
    return SOAP_OK;
}

int __flt__ImportarMotorista(soap* context, _flt__ImportarMotorista* in, _flt__ImportarMotoristaResponse& out)
{
    // A negative TempoServico is printed with its sign: -1 gives "-1". Ativo prints as "true" or
    // "false".
    const flt__Motorista* m = in->Motorista;
    out.ImportarMotoristaResult =
        retorno(context, 12,
                m == nullptr ? "no motorista"
                             : text(m->Nome) + "|" + text(m->CPF) + "|" + nillable(m->DataAdmissao) + "|" +
                                   (m->Ativo ? "true" : "false") + "|" + std::to_string(m->TempoServico));
    return SOAP_OK;
}

int __flt__GravarLog(soap* context, _flt__GravarLog* in, _flt__GravarLogResponse&)
{
    // Refuses a log without text, so that the test sees the request was read.
    return in->Texto != nullptr && !in->Texto->empty() ? SOAP_OK : soap_sender_fault(context, "no text", nullptr);
}

int __flt__ImportarCliente(soap* context, _flt__ImportarCliente* in, _flt__ImportarClienteResponse& out)
{
    const flt__Cliente* c = in->Cliente;
    // Latitude and Longitude are held as text members and appended unchanged, so all of the
    // client's decimal digits must come back, e.g. "-46.6333333333".
    out.ImportarClienteResult =
        retorno(context, 14, c == nullptr ? "no cliente" : c->Latitude + "|" + c->Longitude + "|" + text(c->Nome));
    return SOAP_OK;
}

int __flt__ImportarTransportadora(soap* context, _flt__ImportarTransportadora* in, _flt__ImportarTransportadoraResponse& out)
{
    const flt__Transportadora* t = in->Transportadora;
    out.ImportarTransportadoraResult =
        retorno(context, 15,
                t == nullptr ? "no transportadora"
                             : text(t->CNPJ) + "|" + (t->Unidade ? "true" : "false") + "|" + (t->Cooperativa ? "true" : "false"));
    return SOAP_OK;
}

int __flt__ImportarProduto(soap* context, _flt__ImportarProduto* in, _flt__ImportarProdutoResponse& out)
{
    const flt__Produto* p = in->Produto;
    out.ImportarProdutoResult = retorno(
        context, 16, p == nullptr ? "no produto" : text(p->Codigo) + "|" + nillable(p->Peso) + "|" + std::to_string(p->Status));
    return SOAP_OK;
}

int __flt__RetornarViagemDevolucao(soap* context, _flt__RetornarViagemDevolucao* in,
                                   _flt__RetornarViagemDevolucaoResponse& out)
{
    flt__RetornoDevolucao* devolucao = soap_new_flt__RetornoDevolucao(context);
    // TipoRetorno echoes periodoHoras and NumeroViagem echoes CNPJEmissor, so numbers and strings
    // both round-trip through the answer.
    devolucao->TipoRetorno = in->periodoHoras != nullptr ? *in->periodoHoras : -1;
    devolucao->NumeroViagem = owned(context, text(in->CNPJEmissor));
    // A missing bool pointer counts as false, so the Motivo always names one word from each pair.
    devolucao->Motivo = owned(context, std::string(in->viagemFechadas && *in->viagemFechadas ? "fechadas" : "abertas") + "|" +
                                           (in->viagensCanceladas && *in->viagensCanceladas ? "canceladas" : "ativas"));
    devolucao->ItensDevolvidos = soap_new_flt__ArrayOfItemDevolucao(context);
    // The empty entry stands for "no quantity": the second item's QtdeDevolvida stays null, so the
    // client sees one present and one absent decimal.
    for (const char* quantidade : {"1.500", ""}) {
        flt__ItemDevolucao* item = soap_new_flt__ItemDevolucao(context);
        // Codes come from the list size before the push, giving "I0" then "I1".
        item->Codigo = owned(context, "I" + std::to_string(devolucao->ItensDevolvidos->ItemDevolucao.size()));
        item->QtdeDevolvida = *quantidade != '\0' ? owned(context, quantidade) : nullptr;
        devolucao->ItensDevolvidos->ItemDevolucao.push_back(item);
    }
    out.RetornarViagemDevolucaoResult = soap_new_flt__ArrayOfRetornoDevolucao(context);
    out.RetornarViagemDevolucaoResult->RetornoDevolucao.push_back(devolucao);
    return SOAP_OK;
}

int __flt__CancelarViagem(soap* context, _flt__CancelarViagem* in, _flt__CancelarViagemResponse& out)
{
    // IdViagem is echoed as the Id unchanged, including the smallest int32 the test sends; a
    // missing one gives -1.
    out.CancelarViagemResult = retorno(context, in->IdViagem != nullptr ? *in->IdViagem : -1,
                                       text(in->Identificador) + "|" + text(in->Cnpj) + "|" + text(in->Anomalia));
    return SOAP_OK;
}

int __flt__ConsultaIndicadores(soap* context, _flt__ConsultaIndicadores* in, _flt__ConsultaIndicadoresResponse& out)
{
    flt__Indicadores* indicadores = soap_new_flt__Indicadores(context);
    indicadores->TripId = in->IdUnidade != nullptr ? *in->IdUnidade : -1;
    // The decimal fields are fixed texts, including a negative value with a single fraction digit,
    // so the client's decimal parsing of responses is checked.
    indicadores->EfetividadeNF = "0.95";
    // The chained assignment sets all three fields to "0".
    indicadores->Devolucao = indicadores->Reentrega = indicadores->ViagensAprovadasFrio = "0";
    indicadores->Homologacao = "100.00";
    indicadores->Largada = "-1.5";
    // Motivo echoes the four query strings; an empty CNPJTransportadora shows as an empty field.
    indicadores->Motivo = owned(context, text(in->TipoRetorno) + "|" + text(in->CNPJTransportadora) + "|" +
                                             text(in->InicioPeriodo) + "|" + text(in->FimPeriodo));
    out.ConsultaIndicadoresResult = soap_new_flt__ArrayOfIndicadores(context);
    out.ConsultaIndicadoresResult->Indicadores.push_back(indicadores);
    return SOAP_OK;
}

int __flt__ImportarRoteiroViagem(soap* context, _flt__ImportarRoteiroViagem* in, _flt__ImportarRoteiroViagemResponse& out)
{
    const flt__RoteiroViagem* r = in->Roteiro;
    // Without a roteiro only a marker is sent. Without Coordenadas no count is appended at all,
    // unlike viagem, which appends "|0".
    std::string summary = r == nullptr ? "no roteiro" : text(r->Identificador) + "|" + text(r->Placa);
    if (r != nullptr && r->Coordenadas != nullptr) {
        summary += "|" + std::to_string(r->Coordenadas->CoordenadaRoteiro.size());
        for (const flt__CoordenadaRoteiro* c : r->Coordenadas->CoordenadaRoteiro)
            summary += "|" + c->Latitude + "," + c->Longitude + "#" + std::to_string(c->Orderm);
    }
    out.ImportarRoteiroViagemResult = retorno(context, 20, summary);
    return SOAP_OK;
}

int __flt__RetornarAnomalias(soap* context, _flt__RetornarAnomalias* in, _flt__RetornarAnomaliasResponse& out)
{
    flt__Anomalia* anomalia = soap_new_flt__Anomalia(context);
    anomalia->TipoRetorno = in->periodoHoras != nullptr ? *in->periodoHoras : -1;
    anomalia->CNPJUnidade = owned(context, text(in->CNPJEmissor));
    // DevolucaoContabil mirrors viagensCanceladas, and a missing flag counts as false.
    anomalia->DevolucaoContabil = in->viagensCanceladas != nullptr && *in->viagensCanceladas;
    anomalia->ItensDevolvidos = soap_new_flt__ArrayOfItemAnomalia(context);
    flt__ItemAnomalia* item = soap_new_flt__ItemAnomalia(context);
    item->Codigo = owned(context, "A1");
    item->PesoBrutoDevolvido = owned(context, "12.345");
    item->IdArea = 4;
    anomalia->ItensDevolvidos->ItemAnomalia.push_back(item);
    out.RetornarAnomaliasResult = soap_new_flt__ArrayOfAnomalia(context);
    out.RetornarAnomaliasResult->Anomalia.push_back(anomalia);
    return SOAP_OK;
}

int __flt__RetornarNFsEntregues(soap* context, _flt__RetornarNFsEntregues* in, _flt__RetornarNFsEntreguesResponse& out)
{
    out.RetornarNFsEntreguesResult = soap_new_flt__ArrayOfNotaEntregue(context);
    // Two notes with Serie 1 and 2; each copies periodoHoras into IdViagem and viagemFechadas into
    // EntregaManual.
    for (int serie = 1; serie <= 2; ++serie) {
        flt__NotaEntregue* nota = soap_new_flt__NotaEntregue(context);
        nota->Identificador = owned(context, text(in->CNPJEmissor));
        nota->Serie = serie;
        nota->IdViagem = in->periodoHoras != nullptr ? *in->periodoHoras : -1;
        nota->InicioEntrega = "2024-05-01T08:00:00-03:00";
        nota->ConclusaoEntrega = "2024-05-01T08:30:00-03:00";
        nota->EntregaManual = in->viagemFechadas != nullptr && *in->viagemFechadas;
        out.RetornarNFsEntreguesResult->NotaEntregue.push_back(nota);
    }
    return SOAP_OK;
}

int __flt__RetornarStatusVeiculo(soap* context, _flt__RetornarStatusVeiculo* in, _flt__RetornarStatusVeiculoResponse& out)
{
    out.RetornarStatusVeiculoResult = soap_new_flt__StatusVeiculo(context);
    out.RetornarStatusVeiculoResult->Placa = owned(context, text(in->Placa));
    // The fixed Status and CodigoStatus let the test check a filled StatusVeiculo.
    out.RetornarStatusVeiculoResult->Status = owned(context, "Em viagem");
    out.RetornarStatusVeiculoResult->CodigoStatus = 3;
    return SOAP_OK;
}

int __flt__ConsultarPlacaDisponivel(soap* context, _flt__ConsultarPlacaDisponivel* in,
                                    _flt__ConsultarPlacaDisponivelResponse& out)
{
    out.ConsultarPlacaDisponivelResult = soap_new_flt__StatusVeiculo(context);
    out.ConsultarPlacaDisponivelResult->Placa = owned(context, text(in->Placa));
    // Status stays null here, so the client sees it as not specified.
    out.ConsultarPlacaDisponivelResult->CodigoStatus = 0;
    return SOAP_OK;
}

int __flt__ImportarViagemPlanejada(soap* context, _flt__ImportarViagemPlanejada* in,
                                   _flt__ImportarViagemPlanejadaResponse& out)
{
    const flt__ViagemPlanejada* v = in->ViagemPlanejada;
    // PesoTotal is a text member appended unchanged ("10.0" keeps its trailing zero), and an unset
    // DataConfirmacao prints "nil".
    std::string summary = v == nullptr ? "no viagem planejada"
                                       : text(v->Identificador) + "|" + nillable(v->DataConfirmacao) + "|" +
                                             text(v->IdEmbarcador) + "|" + v->PesoTotal + "|" + std::to_string(v->Status);
    if (v != nullptr && v->Entregas != nullptr)
        for (const flt__EntregaPlanejada* e : v->Entregas->EntregaPlanejada)
            summary += "|" + std::to_string(e->Sequencia) + ":" + text(e->CodigoCliente);
    out.ImportarViagemPlanejadaResult = retorno(context, 26, summary);
    return SOAP_OK;
}

int __flt__CancelarViagemPlanejada(soap* context, _flt__CancelarViagemPlanejada* in,
                                   _flt__CancelarViagemPlanejadaResponse& out)
{
    // An empty Identificador prints as nothing, so the answer for an empty identifier and "x" is
    // "|x".
    out.CancelarViagemPlanejadaResult = retorno(context, in->IdViagem != nullptr ? *in->IdViagem : -1,
                                                text(in->Identificador) + "|" + text(in->Anomalia));
    return SOAP_OK;
}

int main(int argc, char** argv)
{
    return servePeer(argc, argv);
}
