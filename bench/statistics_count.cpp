// The statistics' cost per word: one word counted into the progress file, beside a plain append of a line to a text file.
#include "progress/ProgressStore.h"
#include "statistics/StatisticsLog.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

const QString kDictionary = QStringLiteral("/home/user/Словари/Английский - основы.html");

// A folder for the files of one benchmark, removed at its end.
struct Folder {
    std::string path;
    Folder()
    {
        const char *base = std::getenv("ZAUCH_BENCH_DIR");
        path = ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
               "zauch-bench-statistics-XXXXXX";
        if (!mkdtemp(path.data()))
            std::abort();
    }
    ~Folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// What the program does with each word shown: one transaction adding to
// the day's count, written without waiting for the disk, as the program's
// counter writes it.
void BM_StatisticsCountWord(benchmark::State &state)
{
    Folder folder;
    progress::ProgressStore store(QString::fromStdString(folder.path + "/Прогресс.sqlite"));
    store.relaxDurability();
    const QDate day(2026, 12, 16);
    for (auto _ : state)
        if (!store.count(kDictionary, day, 1, 0))
            state.SkipWithError("the count failed");
}

// The least a program can do to keep a line per word in a file: open it for
// appending, write the line, close it.
void BM_PlainAppendLine(benchmark::State &state)
{
    Folder folder;
    const std::string path = folder.path + "/plain.txt";
    const std::string line = statistics::StatisticsLog::line(QDate(2026, 12, 16), {1, 0}, kDictionary);
    for (auto _ : state) {
        FILE *f = std::fopen(path.c_str(), "ab");
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

} // namespace

BENCHMARK(BM_StatisticsCountWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainAppendLine)->Unit(benchmark::kMicrosecond);
