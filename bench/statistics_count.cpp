// The statistics' cost per word: one event counted into the file, beside a plain append of the same line.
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

// What the program does with each word shown: the file opened, locked,
// checked for a line cut short, the line appended, the file closed.
void BM_StatisticsCountWord(benchmark::State &state)
{
    Folder folder;
    statistics::StatisticsLog log(QString::fromStdString(folder.path + "/Статистика.txt"));
    const QDate day(2026, 12, 16);
    for (auto _ : state)
        if (!log.count(kDictionary, statistics::StatisticsLog::Event::Shown, day))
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
