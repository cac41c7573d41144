// The dictionary editor's file work on a dictionary of a million lines: open into the table, save, halves.
#include "bench/BenchFiles.h"
#include "dictionary/DictionaryRows.h"
#include "editor/WordTableModel.h"
#include "files/AtomicWrite.h"
#include "files/FileReading.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

constexpr size_t kLines = 1000000;

// Open as the editor does: read the file, apply the dictionary rules, fill
// the table's rows.
void openInto(editor::WordTableModel &table, const std::string &path)
{
    const files::FileBytes bytes = files::readFileBytes(path).valueOr(files::FileBytes());
    dictionary::OpenedDictionary d;
    if (dictionary::openDictionary(bytes.view(), d))
        table.setRows(std::move(d.rows), d.format);
    table.renumber();
}

} // namespace

static void BM_EditorOpen1MLines(benchmark::State &state)
{
    const std::string &path = bench::dictionaryWithLines(kLines);
    for (auto _ : state) {
        editor::WordTableModel table;
        openInto(table, path);
        benchmark::DoNotOptimize(table.rows().data());
        state.PauseTiming(); // freeing the rows is not part of opening
        table.clearRows();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bench::fileSize(path)));
}
BENCHMARK(BM_EditorOpen1MLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_EditorSave1MLines(benchmark::State &state)
{
    const std::string &path = bench::dictionaryWithLines(kLines);
    editor::WordTableModel table;
    openInto(table, path);
    const std::string mask = table.maskBytes(QStringLiteral("<b>%w</b>\t %t"));
    const std::string out = path + ".saved";
    for (auto _ : state) {
        const std::string text = dictionary::dictionaryText(table.rows(), mask, table.format());
        if (!files::writeFileAtomic(out, text))
            state.SkipWithError("cannot write");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bench::fileSize(path)));
    // Saving what was opened gives the file back.
    const files::Outcome<std::string> a = files::readFile(path), b = files::readFile(out);
    state.counters["same_bytes"] = a && b && *a == *b ? 1 : 0;
    std::filesystem::remove(out);
}
BENCHMARK(BM_EditorSave1MLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_EditorHalvesSplitAndJoin1MLines(benchmark::State &state)
{
    editor::WordTableModel table;
    openInto(table, bench::dictionaryWithLines(kLines));
    for (auto _ : state) {
        const std::string words = dictionary::halfText(table.rows(), dictionary::Half::Words, table.format());
        const std::string translations =
            dictionary::halfText(table.rows(), dictionary::Half::Translations, table.format());
        editor::WordTableModel joined;
        joined.joinHalf(dictionary::readHalf(words), editor::ColWord);
        joined.joinHalf(dictionary::readHalf(translations), editor::ColTranslation);
        benchmark::DoNotOptimize(joined.rows().data());
    }
}
BENCHMARK(BM_EditorHalvesSplitAndJoin1MLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
