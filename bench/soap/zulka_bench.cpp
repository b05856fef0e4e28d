// Writing and reading the sample message with our runtime.
#include "sample_message.h"

#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"

#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace zulka::bench
