// The CT-e peer: a server that gSOAP generates from our ICTe WSDL. The operations of the test's
// table answer with what they read, member by member, so that the test can compare.
#include "soapH.h"
#include "ICTeBinding.nsmap"
#include "peer_serve.h"
#include "peer_values.h"

// Answers one SituacaoCTe per key, in request order, with the key echoed. Protocols are numbered
// from 501, so three keys get 501, 502 and 503. An empty key answers NaoLocalizado and any other
// key Aprovado. With no key list the answer is an empty array, still with Status true.
int __svc__VerificarSituacaoCTe(soap* context, _svc__VerificarSituacaoCTe* request, _svc__VerificarSituacaoCTeResponse& response)
{
    // Allocated in the gSOAP context, so the context owns and frees it along with everything else
    // built for this answer.
    auto* situacoes = soap_new_wsc__ArrayOfSituacaoCTe(context);
    if (request->chavesCTe != nullptr) {
        // Pre-increment below makes the first key's protocol 501, not 500.
        int protocolo = 500;
        for (const auto& chave : request->chavesCTe->string) {
            auto* situacao = soap_new_wsc__SituacaoCTe(context);
            situacao->ChaveCTe = textValue(context, chave);
            situacao->ProtocoloCTe = intValue(context, ++protocolo);
            situacao->SituacaoDocumento = soap_new_emb__SituacaoDocumento(context);
            *situacao->SituacaoDocumento = chave.empty() ? emb__SituacaoDocumento__NaoLocalizado : emb__SituacaoDocumento__Aprovado;
            situacoes->SituacaoCTe.push_back(situacao);
        }
    }
    auto* result = soap_new_voz__RetornoOfArrayOfSituacaoCTepIzbOyUQ(context);
    result->Objeto = situacoes;
    result->Status = boolValue(context, true);
    response.VerificarSituacaoCTeResult = result;
    return SOAP_OK;
}

// Echoes the five parameters in declaration order, joined by "|", through seen(), so the test can
// check each member as the server read it. Objeto is always true.
int __svc__QuitarTituloCTe(soap* context, _svc__QuitarTituloCTe* request, _svc__QuitarTituloCTeResponse& response)
{
    auto* result = soap_new_voz__RetornoOfboolean(context);
    result->Mensagem = textValue(context, seen(request->codigoTitulo) + "|" + seen(request->dataPagamento) + "|" +
                                              seen(request->observacao) + "|" + seen(request->valorAcrescimo) + "|" +
                                              seen(request->valorDesconto));
    result->Objeto = boolValue(context, true);
    response.QuitarTituloCTeResult = result;
    return SOAP_OK;
}

// Answers an empty page whose NumeroTotalDeRegistro echoes limite, or -1 when limite is absent, so
// a sent 0 stays distinguishable from none.
int __svc__BuscarCTesPorPeriodoTk(soap* context, _svc__BuscarCTesPorPeriodoTk* request, _svc__BuscarCTesPorPeriodoTkResponse& response)
{
    auto* page = soap_new_voz__PaginacaoOfCTepIzbOyUQ(context);
    page->Itens = soap_new_wsc__ArrayOfCTe(context);
    page->NumeroTotalDeRegistro = intValue(context, request->limite == nullptr ? -1 : *request->limite);
    auto* result = soap_new_voz__RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU(context);
    result->Objeto = page;
    // The message joins, with "|", both dates, the document form as its literal (or "-" when
    // absent), inicio, codigoTipoOperacao, situacao and token. limite is left out because it
    // already travels in NumeroTotalDeRegistro.
    result->Mensagem = textValue(
        context, seen(request->dataInicial) + "|" + seen(request->dataFinal) + "|" +
                     (request->tipoDocumentoRetorno == nullptr
                          ? std::string("-")
                          : soap_emb__TipoDocumentoRetorno2s(context, *request->tipoDocumentoRetorno)) +
                     "|" + seen(request->inicio) + "|" + seen(request->codigoTipoOperacao) + "|" +
                     seen(request->situacao) + "|" + seen(request->token));
    response.BuscarCTesPorPeriodoTkResult = result;
    return SOAP_OK;
}

ZULKA_PEER_UPLOAD(EnviarArquivoXMLCTe)

ZULKA_PEER_NOT_SERVED(BuscarAverbacaoCTes)
ZULKA_PEER_NOT_SERVED(BuscarCTes)
ZULKA_PEER_NOT_SERVED(BuscarCTesTk)
ZULKA_PEER_NOT_SERVED(BuscarCTesPorCarga)
ZULKA_PEER_NOT_SERVED(BuscarCTesPorOcorrencia)
ZULKA_PEER_NOT_SERVED(BuscarCTesPorBoleto)
ZULKA_PEER_NOT_SERVED(BuscarCTesPorPeriodo)
ZULKA_PEER_NOT_SERVED(BuscarCTesComplementaresAguardandoIntegracao)
ZULKA_PEER_NOT_SERVED(ConfirmarIntegracaoCTeComplementar)
ZULKA_PEER_NOT_SERVED(GerarCCe)
ZULKA_PEER_NOT_SERVED(EnviarCCe)
ZULKA_PEER_NOT_SERVED(ConfirmarRecebimentoCancelamentoCTeComplementar)
ZULKA_PEER_NOT_SERVED(BuscarCTePorProtocolo)
ZULKA_PEER_NOT_SERVED(InformarPrevisaoPagamentoCTe)
ZULKA_PEER_NOT_SERVED(ConfirmarPagamentoCTe)
ZULKA_PEER_NOT_SERVED(BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta)
ZULKA_PEER_NOT_SERVED(BuscarTitulosPorPeriodo)
ZULKA_PEER_NOT_SERVED(BuscarCTeCanceladoPorProtocolo)
ZULKA_PEER_NOT_SERVED(ConfirmarConsultaCTeCancelado)
ZULKA_PEER_NOT_SERVED(BuscarOutrosDocsPorPeriodo)
ZULKA_PEER_NOT_SERVED(BuscarFaturaCTes)
ZULKA_PEER_NOT_SERVED(BuscarFaturasCTePorProtocolo)
ZULKA_PEER_NOT_SERVED(BuscarNotaFiscal)
ZULKA_PEER_NOT_SERVED(BuscarCTesFaturadosPendenteDeIntegracao)
ZULKA_PEER_NOT_SERVED(ConfirmarIntegracaoCTeFaturado)
ZULKA_PEER_NOT_SERVED(AnularCTe)
ZULKA_PEER_NOT_SERVED(IntegrarDadosCTesAnteriores)
ZULKA_PEER_NOT_SERVED(IntegrarCTesAnteriores)
ZULKA_PEER_NOT_SERVED(ReemitirCTesRejeitados)
ZULKA_PEER_NOT_SERVED(RetornarIntegracaoPagamento)
ZULKA_PEER_NOT_SERVED(BuscarCTePorChave)
ZULKA_PEER_NOT_SERVED(EnviarCTeAnterior)
ZULKA_PEER_NOT_SERVED(EnviarDadosAverbacao)
ZULKA_PEER_NOT_SERVED(BuscarDadosAverbacao)
ZULKA_PEER_NOT_SERVED(SalvarDadosDoMercante)
ZULKA_PEER_NOT_SERVED(IntegrarDadosCTeAnteriores)
ZULKA_PEER_NOT_SERVED(RealizarAnulacaoGerencial)
ZULKA_PEER_NOT_SERVED(EnviarCTe)

int main(int argc, char** argv)
{
    // servePeer's result becomes the process exit status.
    return servePeer(argc, argv);
}
