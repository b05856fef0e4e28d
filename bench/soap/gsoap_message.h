// The benchmark message's types for the gSOAP baseline, as soapcpp2 input: the same element names
// and namespaces as the catalog's classes, members limited to those the message sets.
//gsoap ns1 schema namespace: http://schemas.datacontract.org/2004/07/VOZ.WebService
//gsoap ns1 schema form: qualified
//gsoap ns2 schema namespace: http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga
//gsoap ns2 schema form: qualified
//gsoap ns3 schema namespace: http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas
//gsoap ns3 schema form: qualified
//gsoap ns4 schema namespace: http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Localidade
//gsoap ns4 schema form: qualified
//gsoap ns5 schema namespace: http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor
//gsoap ns5 schema form: qualified
#import "stlvector.h"
#include <string>

struct ns5__Localidade {
    int* Codigo 0;
    std::string* Descricao 0;
    int* IBGE 0;
    std::string* SiglaUF 0;
};

struct ns4__Endereco {
    std::string* Bairro 0;
    std::string* CEP 0;
    struct ns5__Localidade* Cidade 0;
    std::string* Logradouro 0;
    std::string* Numero 0;
    std::string* UF 0;
};

struct ns3__Pessoa {
    std::string* CPFCNPJ 0;
    bool* Cliente 0;
    std::string* Codigo 0;
    int* CodigoAtividade 0;
    std::string* Email 0;
    struct ns4__Endereco* Endereco 0;
    std::string* NomeFantasia 0;
    std::string* RazaoSocial 0;
    std::string* TipoPessoa 0;
};

struct ns2__Protocolos {
    struct ns3__Pessoa* Destinatario 0;
    std::string* ParametroIdentificacaoCliente 0;
    std::string* RastreamentoPedido 0;
    struct ns3__Pessoa* Remetente 0;
    int* protocoloIntegracaoCarga 0;
    int* protocoloIntegracaoPedido 0;
};

struct ns2__ArrayOfProtocolos {
    std::vector<struct ns2__Protocolos*> Protocolos 0;
};

struct ns1__PaginacaoOfProtocolosVQbIXuKl {
    struct ns2__ArrayOfProtocolos* Itens 0;
    int* NumeroTotalDeRegistro 0;
};
