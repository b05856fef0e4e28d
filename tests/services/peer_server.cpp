// The peer of the round-trip test: a server that gSOAP generates from the WSDLs our generator
// wrote for ICargas (document/literal) and ICep (RPC/encoded). Its echo operations read our
// request into its own types and write them back.
#include "soapH.h"
#include "ICargasBinding.nsmap"
#include "peer_serve.h"

int __car__AdicionarCarga(soap*, _car__AdicionarCarga*, _car__AdicionarCargaResponse&)
{
    return SOAP_NO_METHOD;
}

int __car__Ecoar(soap*, _car__Ecoar* request, _car__EcoarResponse& response)
{
    response.EcoarResult = request->amostra;
    return SOAP_OK;
}

int cep__consultaCEP(soap*, std::string, cep__consultaCEPResponse&)
{
    return SOAP_NO_METHOD;
}

int cep__consultaEndereco(soap*, std::string, cep__consultaEnderecoResponse&)
{
    return SOAP_NO_METHOD;
}

int cep__ecoar(soap*, amo__Amostra* amostra, cep__ecoarResponse& response)
{
    response.return_ = amostra;
    return SOAP_OK;
}

int main(int argc, char** argv)
{
    return servePeer(argc, argv);
}
