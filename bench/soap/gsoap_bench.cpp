// The same message written and read by gSOAP, generated from gsoap_message.h: the baseline.
#include "gsbenchH.h"
#include "ns5.nsmap"
#include "sample_message.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <stdexcept>

namespace zulka::bench {
namespace {

std::string* text(::soap* context, const std::string& value)
{
    std::string* pointer = soap_new_std__string(context);
    *pointer = value;
    return pointer;
}

int* number(::soap* context, int value)
{
    int* pointer = soap_new_int(context);
    *pointer = value;
    return pointer;
}

ns3__Pessoa* party(::soap* context, int n, const char* role)
{
    auto* cidade = soap_new_ns5__Localidade(context);
    cidade->Codigo = number(context, n);
    cidade->Descricao = text(context, "São José dos Pinhais");
    cidade->IBGE = number(context, 4125506);
    cidade->SiglaUF = text(context, "PR");
    auto* endereco = soap_new_ns4__Endereco(context);
    endereco->Bairro = text(context, "Centro");
    endereco->CEP = text(context, "83005-000");
    endereco->Cidade = cidade;
    endereco->Logradouro = text(context, "Rua XV de Novembro & Travessa <B>");
    endereco->Numero = text(context, std::to_string(n));
    endereco->UF = text(context, "PR");
    auto* pessoa = soap_new_ns3__Pessoa(context);
    pessoa->CPFCNPJ = text(context, "12345678000199");
    pessoa->Cliente = soap_new_bool(context);
    *pessoa->Cliente = true;
    pessoa->Codigo = text(context, std::string(role) + std::to_string(n));
    pessoa->CodigoAtividade = number(context, n % 7);
    pessoa->Email = text(context, "logistica@frigorifico.example");
    pessoa->Endereco = endereco;
    pessoa->NomeFantasia = text(context, "Frigorífico Exemplo");
    pessoa->RazaoSocial = text(context, "Frigorífico Exemplo Indústria e Comércio Ltda.");
    pessoa->TipoPessoa = text(context, "Juridica");
    return pessoa;
}

ns1__PaginacaoOfProtocolosVQbIXuKl* gsoapMessage(::soap* context)
{
    auto* items = soap_new_ns2__ArrayOfProtocolos(context);
    for (int i = 0; i < protocolCount; ++i) {
        auto* protocolo = soap_new_ns2__Protocolos(context);
        protocolo->Destinatario = party(context, i, "D");
        protocolo->ParametroIdentificacaoCliente = text(context, "PED-" + std::to_string(100000 + i));
        protocolo->RastreamentoPedido = text(context, "https://rastreio.example/pedido?id=" + std::to_string(i));
        protocolo->Remetente = party(context, i, "R");
        protocolo->protocoloIntegracaoCarga = number(context, 500000 + i);
        protocolo->protocoloIntegracaoPedido = number(context, 900000 + i);
        items->Protocolos.push_back(protocolo);
    }
    auto* page = soap_new_ns1__PaginacaoOfProtocolosVQbIXuKl(context);
    page->Itens = items;
    page->NumeroTotalDeRegistro = number(context, protocolCount);
    return page;
}

void BM_GsoapWrite(benchmark::State& state)
{
    ::soap* context = soap_new1(SOAP_C_UTFSTRING | SOAP_XML_NOTYPE);
    const auto* page = gsoapMessage(context);
    std::size_t size = 0;
    for (auto _ : state) {
        std::ostringstream out;
        context->os = &out;
        if (soap_write_ns1__PaginacaoOfProtocolosVQbIXuKl(context, page) != SOAP_OK)
            state.SkipWithError("gSOAP could not write the message");
        size = out.str().size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["bytes"] = static_cast<double>(size);
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
}
BENCHMARK(BM_GsoapWrite)->Unit(benchmark::kMillisecond);

// Reads the message our writer wrote, so both readers parse the very same bytes.
void BM_GsoapRead(benchmark::State& state)
{
    const std::string& xml = sampleXml();
    ::soap* context = soap_new1(SOAP_C_UTFSTRING | SOAP_XML_NOTYPE);
    for (auto _ : state) {
        std::istringstream in(xml);
        context->is = &in;
        ns1__PaginacaoOfProtocolosVQbIXuKl page;
        if (soap_read_ns1__PaginacaoOfProtocolosVQbIXuKl(context, &page) != SOAP_OK || page.Itens == nullptr ||
            page.Itens->Protocolos.size() != static_cast<std::size_t>(protocolCount))
            state.SkipWithError("gSOAP could not read the message");
        soap_destroy(context);
        soap_end(context);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
    soap_free(context);
}
BENCHMARK(BM_GsoapRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zulka::bench
