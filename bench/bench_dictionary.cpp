// Loading a generated dictionary of about 100 MB.
#include "bench/BenchFiles.h"
#include "dictionary/Dictionary.h"

#include <benchmark/benchmark.h>
#include <memory>

static void BM_LoadDictionary100MB(benchmark::State &state)
{
    const std::string &path = bench::dictionaryFile(100u << 20);
    size_t bytes = bench::fileSize(path);
    size_t lines = 0;
    for (auto _ : state) {
        auto dict = std::make_unique<dictionary::Dictionary>();
        dictionary::loadDictionary(path, *dict);
        benchmark::DoNotOptimize(dict->lines.data());
        lines = dict->lines.size();
        // Freeing the lines is not part of loading.
        state.PauseTiming();
        dict.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_LoadDictionary100MB)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same loading on the editor's 1 000 000-line file, for comparison with its open.
static void BM_LoadDictionary1MLines(benchmark::State &state)
{
    const std::string &path = bench::dictionaryWithLines(1000000);
    for (auto _ : state) {
        auto dict = std::make_unique<dictionary::Dictionary>();
        dictionary::loadDictionary(path, *dict);
        benchmark::DoNotOptimize(dict->lines.data());
        state.PauseTiming();
        dict.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadDictionary1MLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
