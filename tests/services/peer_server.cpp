// The peer of the round-trip test: a server that gSOAP generates from the WSDLs our generator
// wrote for ICargas (document/literal) and ICep (RPC/encoded). Its echo operations read our
// request into its own types and write them back. It listens on 127.0.0.1, prints its port,
// serves a bounded number of requests and ends by itself.
#include "soapH.h"
#include "ICargasBinding.nsmap"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>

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
    const int requests = argc > 1 ? std::atoi(argv[1]) : 4;
    soap* context = soap_new1(SOAP_C_UTFSTRING);
    context->accept_timeout = 20;  // seconds: ends even when nobody calls
    context->recv_timeout = context->send_timeout = 10;
    if (!soap_valid_socket(soap_bind(context, "127.0.0.1", 0, 4))) {
        soap_print_fault(context, stderr);
        return 1;
    }
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(context->master, reinterpret_cast<sockaddr*>(&address), &length);
    std::printf("%d\n", ntohs(address.sin_port));
    std::fflush(stdout);
    for (int served = 0; served < requests; ++served) {
        if (!soap_valid_socket(soap_accept(context)))
            break;
        soap_serve(context);
        soap_destroy(context);
        soap_end(context);
    }
    soap_free(context);
    return 0;
}
