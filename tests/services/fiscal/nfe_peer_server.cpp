// The NF-e peer: a server that gSOAP generates from our INFe WSDL. The operations of the test's
// table answer with what they read, member by member, so that the test can compare.
#include "soapH.h"
#include "INFeBinding.nsmap"
#include "peer_serve.h"
#include "peer_values.h"

// Every parameter is read back through seen and joined with "|" into Mensagem, so the test can
// compare the whole request as one string. peer_test expects an absent date to show as "-" and an
// empty string to show as nothing.
int __svc__EnviarImagemCanhoto(soap* context, _svc__EnviarImagemCanhoto* request, _svc__EnviarImagemCanhotoResponse& response)
{
    // Objects made with soap_new_* belong to the gSOAP context, which frees them, so nothing here
    // is deleted by hand.
    auto* result = soap_new_voz__RetornoOfboolean(context);
    result->Mensagem = textValue(context, seen(request->latitude) + "|" + seen(request->longitude) + "|" +
                                              seen(request->usuario) + "|" + seen(request->canhoto) + "|" +
                                              seen(request->tokenImagem) + "|" + seen(request->dataEntregaNotaCliente) +
                                              "|" + seen(request->chaveNFe) + "|" + seen(request->numeroNota) + "|" +
                                              seen(request->serieNota) + "|" + seen(request->cnpjCpfEmissor));
    // Objeto reports whether a delivery date arrived, which tells a nil element apart from a
    // present one.
    result->Objeto = boolValue(context, request->dataEntregaNotaCliente != nullptr);
    result->Status = boolValue(context, true);
    response.EnviarImagemCanhotoResult = result;
    // Returning SOAP_OK makes gSOAP serialize the response that was filled in.
    return SOAP_OK;
}

int __svc__IntegrarNotasFiscaisComAverbacaoeValePedagio(soap* context, _svc__IntegrarNotasFiscaisComAverbacaoeValePedagio* request,
                                                        _svc__IntegrarNotasFiscaisComAverbacaoeValePedagioResponse& response)
{
    // Fields are read as follows: protocolo becomes carga/pedido, or "-" when absent; each token
    // becomes Token/Tipo, with "-" for a missing member and "nil" for a null entry; Averbacao is
    // reduced to nil or present; ValePedagio becomes CNPJ/valor. peer_test's input is traced as
    // "0/88|tk-1/-|-/RemessaPallet|nil|/-0.10", where the empty CNPJ leaves nothing before the
    // slash.
    std::string read = request->protocolo == nullptr ? "-" : seen(request->protocolo->protocoloIntegracaoCarga) + "/" +
                                                                 seen(request->protocolo->protocoloIntegracaoPedido);
    if (request->TokensXMLNotasFiscais != nullptr) {
        for (const auto* token : request->TokensXMLNotasFiscais->TokenNF)
            read += "|" + (token == nullptr ? std::string("nil")
                                            : seen(token->Token) + "/" +
                                                  (token->TipoNotaFiscalIntegrada == nullptr
                                                       ? std::string("-")
                                                       : soap_emb__TipoNotaFiscalIntegrada2s(context, *token->TipoNotaFiscalIntegrada)));
    }
    read += request->Averbacao == nullptr ? "|nil" : "|averbacao";
    // An absent ValePedagio appends nothing, so the message ends at the Averbacao field.
    if (request->ValePedagio != nullptr)
        read += "|" + seen(request->ValePedagio->CNPJFornecedor) + "/" + seen(request->ValePedagio->ValorValePedagio);
    auto* result = soap_new_voz__RetornoOfboolean(context);
    result->Mensagem = textValue(context, read);
    result->Status = boolValue(context, true);
    response.IntegrarNotasFiscaisComAverbacaoeValePedagioResult = result;
    return SOAP_OK;
}

int __svc__BuscarCanhotosAvulsos(soap* context, _svc__BuscarCanhotosAvulsos* request, _svc__BuscarCanhotosAvulsosResponse& response)
{
    auto* first = soap_new_nfe__CanhotoAvulso(context);
    // Inputs are mirrored into the page so the client can check them on the way back: Numero takes
    // protocoloIntegracaoCarga, DataEmissao takes "inicio " plus inicio, and NumeroTotalDeRegistro
    // takes limite. Each falls back to -1 when the value is absent. peer_test sends 4321, 0 and
    // 25.
    first->Numero = intValue(context, request->protocoloIntegracaoCarga == nullptr ? -1 : *request->protocoloIntegracaoCarga);
    first->DataEmissao = textValue(context, "inicio " + seen(request->inicio));
    first->SituacaoCanhoto = soap_new_emb__SituacaoCanhoto(context);
    *first->SituacaoCanhoto = emb__SituacaoCanhoto__RecebidoCliente;
    first->Destinatario = soap_new_pes__Pessoa(context);
    first->Destinatario->CPFCNPJ = textValue(context, "12345678000199");
    auto* page = soap_new_voz__PaginacaoOfCanhotoAvulso6G1AQy_USCORESx(context);
    page->Itens = soap_new_nfe__ArrayOfCanhotoAvulso(context);
    // The second item is left with no members set, so the client must read an item whose members
    // are all absent.
    page->Itens->CanhotoAvulso = {first, soap_new_nfe__CanhotoAvulso(context)};
    page->NumeroTotalDeRegistro = intValue(context, request->limite == nullptr ? -1 : *request->limite);
    auto* result = soap_new_voz__RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_USCORESx51p1vPsU(context);
    result->Objeto = page;
    result->Status = boolValue(context, true);
    // A single space tests that whitespace-only text survives the trip.
    result->DataRetorno = textValue(context, " ");
    response.BuscarCanhotosAvulsosResult = result;
    return SOAP_OK;
}

int __svc__EnvioNFeColeta(soap* context, _svc__EnvioNFeColeta* request, _svc__EnvioNFeColetaResponse& response)
{
    // Every list adds one "|" even when it is absent, and each item is followed by a comma. For
    // example, lacres {"L-1", ""} and an empty chaves give "|L-1,,|". Status is left unset here.
    std::string read = seen(request->numeroOS) + "|" + seen(request->numeroContainer) + "|" + seen(request->taraContainer);
    for (const auto* list : {request->listaLacres, request->listaChaves}) {
        read += "|";
        if (list != nullptr) {
            for (const auto& item : list->string)
                read += item + ",";
        }
    }
    auto* result = soap_new_voz__RetornoOfboolean(context);
    result->Mensagem = textValue(context, read);
    response.EnvioNFeColetaResult = result;
    return SOAP_OK;
}

// EachPeerReadsAnUploadedFileWhole calls this operation and expects its answer to equal
// fileSummary of the bytes sent.
ZULKA_PEER_UPLOAD(EnviarArquivoXMLNFe)

ZULKA_PEER_NOT_SERVED(BuscarNotasFiscaisVinculadas)
ZULKA_PEER_NOT_SERVED(EnviarStreamImagemCanhoto)
ZULKA_PEER_NOT_SERVED(EnviarImagemCanhotoLeituraOCR)
ZULKA_PEER_NOT_SERVED(BuscarCargasAguardandoNotasFiscais)
ZULKA_PEER_NOT_SERVED(ConfirmarRecebimentoCargaAguardandoNotasFiscais)
ZULKA_PEER_NOT_SERVED(IntegrarNotasFiscais)
ZULKA_PEER_NOT_SERVED(IntegrarNotaFiscal)
ZULKA_PEER_NOT_SERVED(InformarCancelamentoNotaFiscal)
ZULKA_PEER_NOT_SERVED(IntegrarNotaFiscalPorPedido)
ZULKA_PEER_NOT_SERVED(SolicitarNotasFiscais)
ZULKA_PEER_NOT_SERVED(BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario)
ZULKA_PEER_NOT_SERVED(ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario)
ZULKA_PEER_NOT_SERVED(ExcluirNotaFiscalPorChave)
ZULKA_PEER_NOT_SERVED(ExcluirNotaFiscal)
ZULKA_PEER_NOT_SERVED(RemoverNotaFiscal)
ZULKA_PEER_NOT_SERVED(InformarNotasFiscaisPorNumeroControle)
ZULKA_PEER_NOT_SERVED(InformarDadosContabeisNotaFiscal)
ZULKA_PEER_NOT_SERVED(IntegrarDadosNotasFiscais)
ZULKA_PEER_NOT_SERVED(EnviarStreamImagemOcorrencia)
ZULKA_PEER_NOT_SERVED(EnviarDigitalizacaoCanhoto)
ZULKA_PEER_NOT_SERVED(EnviarImagemOcorrencia)
ZULKA_PEER_NOT_SERVED(BuscarCanhotosNotasFiscaisDigitalizados)
ZULKA_PEER_NOT_SERVED(ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais)
ZULKA_PEER_NOT_SERVED(BuscarCanhoto)
ZULKA_PEER_NOT_SERVED(BuscarCanhotoPorChaveNFe)
ZULKA_PEER_NOT_SERVED(SolicitarCancelamentoDoPedido)
ZULKA_PEER_NOT_SERVED(BuscarNotasPorNumeroCarga)
ZULKA_PEER_NOT_SERVED(EnviarXMLNotaFiscal)
ZULKA_PEER_NOT_SERVED(VincularNotaFiscal)

int main(int argc, char** argv)
{
    // Serving is left to servePeer, and its result becomes the exit status.
    return servePeer(argc, argv);
}
