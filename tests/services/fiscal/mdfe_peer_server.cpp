// The MDF-e peer: a server that gSOAP generates from our IMDFe WSDL. The operations of the test's
// table answer with what they read, member by member, so that the test can compare.
#include "soapH.h"
#include "IMDFeBinding.nsmap"
#include "peer_serve.h"
#include "peer_values.h"

// Records, in this order, each CIOT number, each vale-pedágio receipt and each load protocol,
// every entry followed by "|" and a null item shown as "nil". The returned manual protocol is the
// sum of the load protocols, so {1001, 0} gives 1001. With no manifest the message is empty and
// the protocol 0.
int __svc__SolicitarEmissaoMDFe(soap* context, _svc__SolicitarEmissaoMDFe* request, _svc__SolicitarEmissaoMDFeResponse& response)
{
    std::string read;
    int sum = 0;
    if (const auto* manual = request->mdfeManual) {
        if (manual->ListaCIOT != nullptr) {
            for (const auto* ciot : manual->ListaCIOT->CIOT)
                read += "ciot " + (ciot == nullptr ? std::string("nil") : seen(ciot->Numero)) + "|";
        }
        if (manual->ListaValePedagio != nullptr) {
            for (const auto* vale : manual->ListaValePedagio->ValePedagio)
                read += "vale " + (vale == nullptr ? std::string("nil") : seen(vale->NumeroComprovante)) + "|";
        }
        if (manual->ProtocolosDasCargas != nullptr) {
            for (const int protocolo : manual->ProtocolosDasCargas->int_) {
                read += "carga " + std::to_string(protocolo) + "|";
                sum += protocolo;
            }
        }
    }
    auto* protocolo = soap_new_wsm__ProtocoloMDFeManual(context);
    protocolo->protocoloMDFeManual = intValue(context, sum);
    auto* result = soap_new_voz__RetornoOfProtocoloMDFeManualUBGeyIFJ(context);
    result->Objeto = protocolo;
    result->Mensagem = textValue(context, read);
    result->Status = boolValue(context, true);
    response.SolicitarEmissaoMDFeResult = result;
    return SOAP_OK;
}

// Echoes protocoloMDFe into Protocolo (-1 when absent) and the document form's literal into PDF
// ("-" when absent). Every other member is fixed, matching the values the client test expects:
// keys "k1", "" and "k3", protocols 7 and -1, the authorization date and the status Encerrado.
// Numero is never set.
int __svc__BuscarMDFePorProtocolo(soap* context, _svc__BuscarMDFePorProtocolo* request, _svc__BuscarMDFePorProtocoloResponse& response)
{
    auto* mdfe = soap_new_wsm__MDFe(context);
    mdfe->Protocolo = intValue(context, request->protocoloMDFe == nullptr ? -1 : *request->protocoloMDFe);
    mdfe->PDF = textValue(context, request->tipoDocumentoRetorno == nullptr
                                       ? "-"
                                       : soap_emb__TipoDocumentoRetorno2s(context, *request->tipoDocumentoRetorno));
    mdfe->ChavesDeCTe = soap_new_arr__ArrayOfstring(context);
    mdfe->ChavesDeCTe->string = {"k1", "", "k3"};
    mdfe->ProtocolosDeCTe = soap_new_arr__ArrayOfint(context);
    mdfe->ProtocolosDeCTe->int_ = {7, -1};
    // Sent as text, so the client's reading of milliseconds and offset is what gets compared.
    mdfe->DataAutorizacao = textValue(context, "2026-12-14T17:05:09.123-03:00");
    mdfe->StatusMDFe = soap_new_enu__StatusMDFe(context);
    *mdfe->StatusMDFe = enu__StatusMDFe__Encerrado;
    auto* result = soap_new_voz__RetornoOfMDFeUBGeyIFJ(context);
    result->Objeto = mdfe;
    result->Status = boolValue(context, true);
    response.BuscarMDFePorProtocoloResult = result;
    return SOAP_OK;
}

// Echoes the six parameters, joined by "|", with the status written as its literal or "-" when
// absent. Unlike the other handlers, it answers with Status false and CodigoMensagem 300.
int __svc__AtualizarSituacaoMDFeAquaviario(soap* context, _svc__AtualizarSituacaoMDFeAquaviario* request,
                                           _svc__AtualizarSituacaoMDFeAquaviarioResponse& response)
{
    auto* result = soap_new_voz__RetornoOfboolean(context);
    result->Mensagem = textValue(
        context, seen(request->chaveMDFe) + "|" +
                     (request->statusMDFe == nullptr ? std::string("-") : soap_enu__StatusMDFe2s(context, *request->statusMDFe)) +
                     "|" + seen(request->protocolo) + "|" + seen(request->dataEvento) + "|" +
                     seen(request->mensagemRetornoSefaz) + "|" + seen(request->motivo));
    result->Status = boolValue(context, false);
    result->CodigoMensagem = intValue(context, 300);
    response.AtualizarSituacaoMDFeAquaviarioResult = result;
    return SOAP_OK;
}

// Always answers EventoInclusaoMotoristaEnviado, with the CT-e key echoed in the message. Status
// and CodigoMensagem are never set.
int __svc__ConsultaStatusMDFePorChaveCTe(soap* context, _svc__ConsultaStatusMDFePorChaveCTe* request,
                                         _svc__ConsultaStatusMDFePorChaveCTeResponse& response)
{
    auto* result = soap_new_voz__RetornoOfStatusMDFeCgwIm_USCORESdB(context);
    result->Objeto = soap_new_enu__StatusMDFe(context);
    *result->Objeto = enu__StatusMDFe__EventoInclusaoMotoristaEnviado;
    result->Mensagem = textValue(context, seen(request->chaveCTe));
    response.ConsultaStatusMDFePorChaveCTeResult = result;
    return SOAP_OK;
}

ZULKA_PEER_UPLOAD(EnviarArquivoXMLMDFe)

ZULKA_PEER_NOT_SERVED(BuscarMDFes)
ZULKA_PEER_NOT_SERVED(BuscarMDFesPorCarga)
ZULKA_PEER_NOT_SERVED(BuscarMDFesPorPeriodo)
ZULKA_PEER_NOT_SERVED(SolicitarEncerramentoMDFePorChaveCTe)
ZULKA_PEER_NOT_SERVED(BuscarMDFesPorMDFeManual)
ZULKA_PEER_NOT_SERVED(EnviarMDFeAquaviario)

int main(int argc, char** argv)
{
    // servePeer's result becomes the process exit status.
    return servePeer(argc, argv);
}
