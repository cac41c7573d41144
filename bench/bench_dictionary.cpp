// Loading a generated dictionary of about 100 MB.
#include "bench/BenchFiles.h"
#include "lesson/Dictionary.h"

#include <benchmark/benchmark.h>

static void BM_LoadDictionary100MB(benchmark::State &state)
{
    const std::string &path = bench::dictionaryFile(100u << 20);
    size_t bytes = bench::fileSize(path);
    lesson::Dictionary dict;
    for (auto _ : state) {
        lesson::loadDictionary(path, dict);
        benchmark::DoNotOptimize(dict.lines.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["lines"] = double(dict.lines.size());
}
BENCHMARK(BM_LoadDictionary100MB)->Unit(benchmark::kMillisecond)->MinTime(2.0);
