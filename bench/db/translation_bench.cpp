// Translating the traceability report's statement: the first time, and from the cache after.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/platform/db/report_statement.h"
#include "platform/db/sql_translation.h"

namespace {

// Translates from scratch on each iteration, so every timing includes the full parse. The label
// records the statement's size.
void BM_TranslateReportStatementFirstTime(benchmark::State& state) {
    const std::string text = kReportStatement;
    // DoNotOptimize keeps the result alive so the call cannot be dropped.
    for (auto _ : state) benchmark::DoNotOptimize(zulka::db::translateOracleSql(text));
    state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_TranslateReportStatementFirstTime)->Unit(benchmark::kMicrosecond);

void BM_TranslateReportStatementCacheHit(benchmark::State& state) {
    const std::string text = kReportStatement;
    // This untimed call fills the cache, so every timed call below is a hit.
    zulka::db::translateCached(text);
    for (auto _ : state) benchmark::DoNotOptimize(zulka::db::translateCached(text));
}
BENCHMARK(BM_TranslateReportStatementCacheHit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
