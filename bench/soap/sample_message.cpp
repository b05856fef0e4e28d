#include "sample_message.h"

#include "platform/soap/xml_writer.h"
#include "services/registration.h"

namespace zulka::bench {
namespace {

using namespace services::contracts;

std::unique_ptr<Pessoa2> party(int number, const char* role)
{
    auto cidade = std::make_unique<Localidade2>();
    cidade->setCodigo(number);
    cidade->setDescricao("São José dos Pinhais");
    cidade->setIBGE(4125506);
    cidade->setSiglaUF("PR");
    auto endereco = std::make_unique<Endereco2>();
    endereco->setBairro("Centro");
    endereco->setCEP("83005-000");
    endereco->setCidade(std::move(cidade));
    endereco->setLogradouro("Rua XV de Novembro & Travessa <B>");
    endereco->setNumero(std::to_string(number));
    endereco->setUF("PR");
    auto pessoa = std::make_unique<Pessoa2>();
    pessoa->setCPFCNPJ("12345678000199");
    pessoa->setCliente(true);
    pessoa->setCodigo(std::string(role) + std::to_string(number));
    pessoa->setCodigoAtividade(number % 7);
    pessoa->setEmail("logistica@frigorifico.example");
    pessoa->setEndereco(std::move(endereco));
    pessoa->setNomeFantasia("Frigorífico Exemplo");
    pessoa->setRazaoSocial("Frigorífico Exemplo Indústria e Comércio Ltda.");
    pessoa->setTipoPessoa(TipoPessoa::Juridica);
    return pessoa;
}

}  // namespace

std::unique_ptr<PaginacaoOfProtocolosVQbIXuKl2> sampleMessage(int count)
{
    soap::ObjectArray<Protocolos4> items;
    for (int i = 0; i < count; ++i) {
        auto protocolo = std::make_unique<Protocolos4>();
        // The recipient comes before the sender here, the same order in which gsoapMessage fills
        // them.
        protocolo->setDestinatario(party(i, "D"));
        protocolo->setParametroIdentificacaoCliente("PED-" + std::to_string(100000 + i));
        protocolo->setRastreamentoPedido("https://rastreio.example/pedido?id=" + std::to_string(i));
        protocolo->setRemetente(party(i, "R"));
        protocolo->setprotocoloIntegracaoCarga(500000 + i);
        protocolo->setprotocoloIntegracaoPedido(900000 + i);
        items.push_back(std::move(protocolo));
    }
    auto page = std::make_unique<PaginacaoOfProtocolosVQbIXuKl2>();
    page->setItens(std::move(items));
    page->setNumeroTotalDeRegistro(count);
    return page;
}

const std::string& sampleXml()
{
    static const std::string xml = [] {
        services::registerAll();
        return soap::XmlWriter().writeDocument(*sampleMessage());
    }();
    return xml;
}

}  // namespace zulka::bench
