// The peer of the cargo round-trip test: a server that gSOAP generates from the ICargas WSDL our
// generator wrote. Each operation it serves reads our request into its own types and answers
// with what it read (echoed, counted or joined into the envelope's members), so that the client
// can compare request and answer member by member. The others answer that they are not served.
#include "soapH.h"
#include "ICargasBinding.nsmap"
#include "peer_serve.h"

#include <string>

namespace {

// Allocates the int in the request's gSOAP context, so it lives until that context is cleared
// after the answer is sent and needs no delete. gSOAP holds members by pointer, so a value is set
// by pointing at such a copy.
int* newInt(soap* context, int value)
{
    int* result = soap_new_int(context);
    *result = value;
    return result;
}

bool* newBool(soap* context, bool value)
{
    bool* result = soap_new_bool(context);
    *result = value;
    return result;
}

// Same as newInt for strings: answers point at this copy, which outlives the caller's value
// because the context owns it.
std::string* newString(soap* context, const std::string& value)
{
    std::string* result = soap_new_std__string(context);
    *result = value;
    return result;
}

// The text of an optional element as read: "nil" when absent or nil.
std::string textOf(const std::string* value)
{
    return value != nullptr ? *value : "nil";
}

// Same rule for numbers: a read 75 gives "75", and an absent int gives "nil".
std::string numberOf(const int* value)
{
    return value != nullptr ? std::to_string(*value) : "nil";
}

// An envelope of the given type that reports success, allocated in the request's context.
template <class Envelope>
Envelope* succeeded(Envelope* envelope)
{
    // Status is the one member every served answer sets, and the test's expected envelopes set it
    // to true to match. envelope->soap is the context that soap_new_ stored in the object, so the
    // bool shares the envelope's lifetime.
    envelope->Status = newBool(envelope->soap, true);
    return envelope;
}

}  // namespace

// The request is ignored: the answer is fixed, and the test builds the same values on its side.
// DataCriacaoCarga is a single space and Mensagem an empty string, so the comparison shows that
// whitespace and empty text arrive as values rather than as absent members.
int __car__BuscarCargasPorTransportador(soap* context, _car__BuscarCargasPorTransportador*,
                                        _car__BuscarCargasPorTransportadorResponse& response)
{
    auto* carga = soap_new_wsc__Carga(context);
    carga->Protocolo = newInt(context, 77);
    carga->NumeroCarga = newString(context, "C-77");
    carga->CargaDePreCarga = newBool(context, false);
    carga->DataCriacaoCarga = newString(context, " ");
    auto* cargas = soap_new_wsc__ArrayOfCarga(context);
    cargas->Carga = {carga};
    auto* result = succeeded(soap_new_voz__RetornoOfArrayOfCargaVQbIXuKl(context));
    result->CodigoMensagem = newInt(context, 200);
    result->DataRetorno = newString(context, "15/12/2026 09:00:00");
    result->Mensagem = newString(context, "");
    result->Objeto = cargas;
    response.BuscarCargasPorTransportadorResult = result;
    return SOAP_OK;
}

int __car__InformarSeparacaoMercadoria(soap* context, _car__InformarSeparacaoMercadoria* request,
                                       _car__InformarSeparacaoMercadoriaResponse& response)
{
    auto* result = succeeded(soap_new_voz__RetornoOfboolean(context));
    // Echoes by pointer: protocolo and separacaoMercadoriaConfirmada point into the request, which
    // lives in the same context as the answer. The percentage travels back as text in DataRetorno,
    // so a read 75 becomes "75".
    result->CodigoMensagem = request->protocolo;
    result->DataRetorno = newString(context, numberOf(request->percentualSeparacao));
    result->Objeto = request->separacaoMercadoriaConfirmada;
    response.InformarSeparacaoMercadoriaResult = result;
    return SOAP_OK;
}

// Answers without Objeto.
int __car__AlterarQuantidadeContainerBooking(soap* context, _car__AlterarQuantidadeContainerBooking* request,
                                             _car__AlterarQuantidadeContainerBookingResponse& response)
{
    auto* result = succeeded(soap_new_voz__RetornoOfboolean(context));
    result->CodigoMensagem = request->novaQuantidade;
    // The booking number goes back as read, so "" comes back as "" while an absent number would
    // come back as "nil".
    result->Mensagem = newString(context, textOf(request->numeroBooking));
    response.AlterarQuantidadeContainerBookingResult = result;
    return SOAP_OK;
}

int __car__AdicionarPedido(soap* context, _car__AdicionarPedido* request, _car__AdicionarPedidoResponse& response)
{
    auto* result = succeeded(soap_new_voz__RetornoOfProtocolosVQbIXuKl(context));
    // Returns the whole Protocolos object that was read as Objeto, so the client can compare it
    // with what it sent. Mensagem is the load's NumeroCarga, or "nil" when the load or its number
    // is absent.
    result->Objeto = request->protocolo;
    result->Mensagem = newString(
        context, request->cargaIntegracao != nullptr ? textOf(request->cargaIntegracao->NumeroCarga) : "nil");
    response.AdicionarPedidoResult = result;
    return SOAP_OK;
}

int __car__IntegrarValePedagioCarga(soap* context, _car__IntegrarValePedagioCarga* request,
                                    _car__IntegrarValePedagioCargaResponse& response)
{
    const wsc__ValePedagio* vale = request->integracaoValePedagio;
    // Without a voucher the call ends in a SOAP sender fault instead of an answer.
    if (vale == nullptr)
        return soap_sender_fault(context, "no toll voucher", nullptr);
    auto* result = succeeded(soap_new_voz__RetornoOfboolean(context));
    // CodigoMensagem carries the number of toll plazas read: -1 when the plaza array is absent,
    // and 0 when the array is present but empty.
    result->CodigoMensagem =
        newInt(context, vale->PracasValePedagio != nullptr ? static_cast<int>(vale->PracasValePedagio->PracaValePedagio.size()) : -1);
    result->DataRetorno = newString(context, textOf(vale->ValorTotalValePedagio));
    // Joins the scalar members with "|" in a fixed order, and the generated converter writes the
    // enumeration as its literal name. For example, number "VP", no observation, protocol 3, 4
    // axles and no integrator give "VP|nil|3|4|nil".
    std::string read = textOf(vale->NumeroValePedagio) + "|" + textOf(vale->Observacao) + "|" +
                       numberOf(vale->ProtocoloCarga) + "|" + numberOf(vale->QuantidadeEixos) + "|" +
                       (vale->TipoIntegradora != nullptr ? soap_emb__TipoIntegracao2s(context, *vale->TipoIntegradora) : "nil");
    if (vale->PracasValePedagio != nullptr) {
        // Each plaza appends "|name=value" and a nil item appends "|nil", in the order the items
        // were read.
        for (const wsc__PracaValePedagio* praca : vale->PracasValePedagio->PracaValePedagio)
            read += praca == nullptr ? std::string("|nil") : "|" + textOf(praca->NomePraca) + "=" + textOf(praca->Valor);
    }
    result->Mensagem = newString(context, read);
    // Objeto echoes CompraComEixosSuspensos by pointer.
    result->Objeto = vale->CompraComEixosSuspensos;
    response.IntegrarValePedagioCargaResult = result;
    return SOAP_OK;
}

int __car__BuscarDetalhesValePedagio(soap* context, _car__BuscarDetalhesValePedagio* request,
                                     _car__BuscarDetalhesValePedagioResponse& response)
{
    // Builds a fixed answer, as in BuscarCargasPorTransportador, except that ProtocoloCarga echoes
    // the request's pointer. "Praça 1" carries a non-ASCII letter. The total
    // "1234567890.123456789" has 19 significant digits, more than a double keeps, so the client
    // must keep it as a decimal.
    auto* praca = soap_new_wsc__PracaValePedagio(context);
    praca->NomePraca = newString(context, "Praça 1");
    praca->Valor = newString(context, "0.10");
    auto* vale = soap_new_wsc__ValePedagio(context);
    vale->NumeroValePedagio = newString(context, "VP-31");
    vale->PracasValePedagio = soap_new_wsc__ArrayOfPracaValePedagio(context);
    vale->PracasValePedagio->PracaValePedagio = {praca};
    vale->ProtocoloCarga = request->protocoloCarga;
    // The enumeration member is a pointer too, so its value needs its own allocation in the
    // context.
    vale->TipoIntegradora = soap_new_emb__TipoIntegracao(context);
    *vale->TipoIntegradora = emb__TipoIntegracao__SemParar;
    vale->ValorTotalValePedagio = newString(context, "1234567890.123456789");
    auto* page = soap_new_voz__PaginacaoOfValePedagioVQbIXuKl(context);
    page->Itens = soap_new_wsc__ArrayOfValePedagio(context);
    page->Itens->ValePedagio = {vale};
    page->NumeroTotalDeRegistro = newInt(context, 1);
    auto* result = succeeded(soap_new_voz__RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU(context));
    result->Objeto = page;
    response.BuscarDetalhesValePedagioResult = result;
    return SOAP_OK;
}

int __car__AgruparCargas(soap* context, _car__AgruparCargas* request, _car__AgruparCargasResponse& response)
{
    // count starts at -1 so that an absent array can be told apart from an empty one, which gives
    // 0. Example: {10, 11, -3} gives count 3 and sum 18, and an empty array gives 0 and 0.
    int sum = 0, count = -1;
    if (request->ProtocoloCargas != nullptr) {
        count = static_cast<int>(request->ProtocoloCargas->int_.size());
        for (const int protocolo : request->ProtocoloCargas->int_)
            sum += protocolo;
    }
    auto* result = succeeded(soap_new_voz__RetornoOfint(context));
    result->CodigoMensagem = newInt(context, count);
    result->Objeto = newInt(context, sum);
    response.AgruparCargasResult = result;
    return SOAP_OK;
}

int __car__DisponibilizarCargaPedidosDestinadoParaSeparacao(
    soap* context, _car__DisponibilizarCargaPedidosDestinadoParaSeparacao* request,
    _car__DisponibilizarCargaPedidosDestinadoParaSeparacaoResponse& response)
{
    // Each order appends "protocol:number;" and a nil item appends "nil;". Example: order 5 "P5"
    // and order 6 without a number give "5:P5;6:nil;" with count 2; an absent array leaves the
    // text empty with count -1.
    std::string joined;
    int count = -1;
    if (request->pedidos != nullptr) {
        count = static_cast<int>(request->pedidos->Pedido.size());
        for (const wsc__Pedido* pedido : request->pedidos->Pedido)
            joined += pedido == nullptr ? std::string("nil;") : numberOf(pedido->Protocolo) + ":" + textOf(pedido->NumeroPedido) + ";";
    }
    auto* result = succeeded(soap_new_voz__RetornoOfboolean(context));
    result->CodigoMensagem = newInt(context, count);
    result->Mensagem = newString(context, joined);
    response.DisponibilizarCargaPedidosDestinadoParaSeparacaoResult = result;
    return SOAP_OK;
}

int __car__AverbarCarga(soap* context, _car__AverbarCarga* request, _car__AverbarCargaResponse& response)
{
    auto* result = succeeded(soap_new_voz__RetornoOfboolean(context));
    // Mensagem joins the booking code and number, the service-order code and number, and the form
    // with "|". An empty number reads as "" and an absent one as "nil": codes 0 and -1, numbers
    // "BK-1" and "", and form Provisoria give "0|BK-1|-1||Provisoria". The decimal value goes back
    // as text in DataRetorno.
    result->CodigoMensagem = request->protocoloIntegracaoCarga;
    result->DataRetorno = newString(context, textOf(request->novoValorMercadoria));
    result->Mensagem = newString(
        context, numberOf(request->codigoBooking) + "|" + textOf(request->numeroBooking) + "|" +
                     numberOf(request->codigoOrdemServico) + "|" + textOf(request->numeroOrgemServico) + "|" +
                     (request->forma != nullptr ? soap_enu__FormaAverbacaoCTE2s(context, *request->forma) : "nil"));
    response.AverbarCargaResult = result;
    return SOAP_OK;
}

int __car__AtualizarFaixaTemperatura(soap* context, _car__AtualizarFaixaTemperatura* request,
                                     _car__AtualizarFaixaTemperaturaResponse& response)
{
    // No CodigoMensagem is set here. The four fields are joined with "|": code F1, an empty
    // description and nil bounds give "F1||nil|nil".
    auto* result = succeeded(soap_new_voz__RetornoOfboolean(context));
    result->Mensagem = newString(context, textOf(request->codigoIntegracao) + "|" + textOf(request->descricao) + "|" +
                                              textOf(request->faixaInicial) + "|" + textOf(request->faixaFinal));
    response.AtualizarFaixaTemperaturaResult = result;
    return SOAP_OK;
}

// gSOAP's generated dispatcher refers to a service function for every operation, so each operation
// the peer does not serve still needs a definition. Returning SOAP_NO_METHOD makes a call to it
// fail instead of returning an empty answer.
#define NOT_SERVED(operation)                                                                   \
    int __car__##operation(soap*, _car__##operation*, _car__##operation##Response&) { return SOAP_NO_METHOD; }

NOT_SERVED(GerarEncaixeRetira)
NOT_SERVED(AtualizarPLPeObejtoPostalCorreios)
NOT_SERVED(RecebimentoBooking)
NOT_SERVED(SolicitarPreCalculoCarga)
NOT_SERVED(InformarRotaCarga)
NOT_SERVED(InformarDadosTransporteCarga)
NOT_SERVED(InformarEmbarqueContainer)
NOT_SERVED(GerarCarregamento)
NOT_SERVED(AjustarDatasPedido)
NOT_SERVED(CallbackIntegracaoBooking)
NOT_SERVED(SalvarDocumentoTransporte)
NOT_SERVED(AdicionarCargaCompleta)
NOT_SERVED(EnviarCancelamentoCarga)
NOT_SERVED(EnviarCargaDocumentos)
NOT_SERVED(ConfirmarFrete)
NOT_SERVED(SalvarNavioViagemDirecao)
NOT_SERVED(BuscarCargasPorTransportadorV2)
NOT_SERVED(ConfirmarIntegracaoCargaTransportador)
NOT_SERVED(EncerrarCarga)
NOT_SERVED(BuscaTiposDeOperacao)
NOT_SERVED(BuscarModelosVeiculares)
NOT_SERVED(BuscarTiposDeCargaEmbarcador)
NOT_SERVED(ConsultarCargaAtivaPorNumero)
NOT_SERVED(AtualizarPedido)
NOT_SERVED(AdicionarCarga)
NOT_SERVED(AdicionarAgrupamentoDeCargas)
NOT_SERVED(AtualizarCarga)
NOT_SERVED(AtualizarValorFrete)
NOT_SERVED(AtualizarStatusPreCarga)
NOT_SERVED(AtualizarRolagemCarga)
NOT_SERVED(BuscarCarga)
NOT_SERVED(BuscarCargasAgrupadasAguardandoIntegracao)
NOT_SERVED(ConfirmarIntegracaoCargasAgrupadas)
NOT_SERVED(BuscarSituacaoCarga)
NOT_SERVED(BuscarDocumentacao)
NOT_SERVED(BuscarDocumentacoesPendentesIntegracao)
NOT_SERVED(BuscarCargasPendentesIntegracao)
NOT_SERVED(BuscarCargasRedespachoPendenteIntegracao)
NOT_SERVED(TransferirPedidoEntreCargas)
NOT_SERVED(RemoverPedido)
NOT_SERVED(ConfirmarIntegracaoCarga)
NOT_SERVED(FecharCarga)
NOT_SERVED(BloquearCancelamentoCarga)
NOT_SERVED(InformarSinitroAvariaCarga)
NOT_SERVED(BuscarCargasAguardandoConfirmacaoCancelamento)
NOT_SERVED(ConfirmarRecebimentoCancelamentoCarga)
NOT_SERVED(SolicitarCancelamentoDaCarga)
NOT_SERVED(SolicitarCancelamentoDosDocumentosDaCarga)
NOT_SERVED(SolicitarCancelamentoDoPedido)
NOT_SERVED(ConsultarDetalhesCancelamentoDaCarga)
NOT_SERVED(ConsultarDetalhesCancelamentoDocumentosDaCarga)
NOT_SERVED(ConsultarRateioFreteProdutos)
NOT_SERVED(BuscarCargaPorCodigosIntegracao)
NOT_SERVED(BuscarResumoCargaPorCodigosIntegracao)
NOT_SERVED(BuscarCarregamentoEmMontagemPendenteIntegracao)
NOT_SERVED(BuscarCarregamentosPendentesIntegracao)
NOT_SERVED(BuscarPreCarga)
NOT_SERVED(ConfirmarIntegracaoCarregamento)
NOT_SERVED(ConfirmarIntegracaoCarregamentoEmMontagem)
NOT_SERVED(VincularCargas)
NOT_SERVED(BloquearCargaFilaCarregamento)
NOT_SERVED(LiberarCargaFilaCarregamento)
NOT_SERVED(LiberarEmissaoSemNFe)
NOT_SERVED(SolicitarEnvioEmailDocumentosDaCarga)
NOT_SERVED(ConfirmarImpressaoCarga)
NOT_SERVED(ConfirmarIntegracaoCargaComCanhotosDigitalizados)
NOT_SERVED(AlterarNumeroCarga)
NOT_SERVED(RemoverOutrosNumerosCarga)
NOT_SERVED(ConsultarCargaPedido)
NOT_SERVED(InformarInicioViagemCarga)
NOT_SERVED(BuscarCargasCanceladasPorTransportador)
NOT_SERVED(ConfirmarIntegracaoCancelamentoTransportador)
NOT_SERVED(BuscarDiarioBordo)
NOT_SERVED(AlterarPedido)
NOT_SERVED(AtualizarModeloVeicularCarga)
NOT_SERVED(BuscarReciboValePedagio)
NOT_SERVED(BuscarListaReciboValePedagio)
NOT_SERVED(BuscarDocumentoCIOT)
NOT_SERVED(ConsultarAlteracoesPedidosFinalizadas)
NOT_SERVED(BuscarCargasComCanhotosDigitalizados)
NOT_SERVED(CriarFaixaTemperatura)
NOT_SERVED(BuscarEDINotfisCargas)
NOT_SERVED(BuscarAgrupamentoCarga)
NOT_SERVED(ConfirmarConsultaAlteracoesPedidosFinalizadas)
NOT_SERVED(BuscarCargaPedidoDestinado)
NOT_SERVED(ConfirmarIntegracaoCargaPedidoDestinado)
NOT_SERVED(BuscarCargaPorTransportador)
NOT_SERVED(SalvarProduto)
NOT_SERVED(IniciarViagem)
NOT_SERVED(FinalizarViagem)
NOT_SERVED(AtualizarPrevisaoEntrega)

int main(int argc, char** argv)
{
    return servePeer(argc, argv);
}
