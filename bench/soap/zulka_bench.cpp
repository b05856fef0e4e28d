// Writing and reading the sample message with our runtime.
#include "sample_message.h"

#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"

#include "platform/soap/xml_tree.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace zulka::bench {
namespace {

void BM_ZulkaWrite(benchmark::State& state)
{
    const std::size_t size = sampleXml().size();
    const auto message = sampleMessage();
    const soap::XmlWriter writer;
    for (auto _ : state)
        benchmark::DoNotOptimize(writer.writeDocument(*message));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ZulkaWrite)->Unit(benchmark::kMillisecond);

// Parsing, filling a new tree and destroying it again.
void BM_ZulkaRead(benchmark::State& state)
{
    const std::string& xml = sampleXml();
    const soap::XmlReader reader;
    for (auto _ : state) {
        auto page = reader.readDocument(xml, services::contracts::types::PaginacaoOfProtocolosVQbIXuKl2);
        benchmark::DoNotOptimize(page.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ZulkaRead)->Unit(benchmark::kMillisecond);

// A 16 MB answer: the parse tree's size and the object tree's heap use, against the message.
void BM_ZulkaReadLarge(benchmark::State& state)
{
    sampleXml();  // registers the catalog
    const std::string xml = soap::XmlWriter().writeDocument(*sampleMessage(protocolCount * 13));
    const soap::XmlReader reader;
    double parseTree = 0;
    double objectTree = 0;
    for (auto _ : state) {
        parseTree = static_cast<double>(soap::XmlTree(xml).memoryUsed());
        const auto before = mallinfo2().uordblks;
        auto page = reader.readDocument(xml, services::contracts::types::PaginacaoOfProtocolosVQbIXuKl2);
        objectTree = static_cast<double>(mallinfo2().uordblks - before);
        benchmark::DoNotOptimize(page.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
    state.counters["message_MB"] = static_cast<double>(xml.size()) / 1e6;
    state.counters["parse_tree_x"] = parseTree / static_cast<double>(xml.size());
    state.counters["object_tree_x"] = objectTree / static_cast<double>(xml.size());
}
BENCHMARK(BM_ZulkaReadLarge)->Unit(benchmark::kMillisecond)->Iterations(3);

// 40,000 prefix declarations on the root and as many foreign children (1.4 MB): the work of
// resolving prefixes must grow with the document, not with declarations times elements.
void BM_ZulkaReadManyPrefixes(benchmark::State& state)
{
    sampleXml();
    std::string xml = R"(<Pessoa xmlns="http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas")";
    std::string children;
    for (int i = 0; i < 40000; ++i) {
        const std::string n = std::to_string(i);
        xml += " xmlns:p" + n + "=\"urn:p" + n + "\"";
        children += "<p" + n + ":x>y</p" + n + ":x>";
    }
    xml += ">" + children + "<Email>e</Email></Pessoa>";
    const soap::XmlReader reader;
    for (auto _ : state) {
        auto pessoa = reader.readDocument(xml, services::contracts::types::Pessoa2);
        benchmark::DoNotOptimize(pessoa.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
    state.counters["message_MB"] = static_cast<double>(xml.size()) / 1e6;
}
BENCHMARK(BM_ZulkaReadManyPrefixes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zulka::bench
