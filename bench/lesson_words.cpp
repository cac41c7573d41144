// The per-word cost of a lesson: the display settings read from the file, the pick and the formatting.
#include "bench/BenchFiles.h"
#include "dictionary/Dictionary.h"
#include "files/Codec.h"
#include "files/Random.h"
#include "lesson/LessonWords.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace {

const dictionary::Dictionary &dictionary(size_t lines)
{
    static std::map<size_t, dictionary::Dictionary> loaded;
    dictionary::Dictionary &d = loaded[lines];
    if (d.lines.empty())
        dictionary::loadDictionary(bench::dictionaryWithLines(lines), d);
    return d;
}

// A folder for the settings files of this run, removed at the end.
struct SettingsFolder {
    std::string path;
    SettingsFolder()
    {
        path = (std::filesystem::temp_directory_path() / "zauch-bench-lesson-XXXXXX").string();
        if (!mkdtemp(path.data()))
            std::abort();
    }
    ~SettingsFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A settings file as the display panel writes it, for each of the display
// options' combinations. They are all written at the first call, which then
// waits until they have stood a few seconds, as a lesson's settings file has:
// the settings keep what they read only of a file that has stood a while.
settings::Settings settingsFile(bool random, bool noRepeat, bool hide)
{
    static SettingsFolder folder;
    auto pathOf = [](int random, int noRepeat, int hide) {
        return folder.path + "/settings-" + std::to_string(random * 4 + noRepeat * 2 + hide) + ".ini";
    };
    static const bool written = [&] {
        for (int r = 0; r < 2; ++r)
            for (int n = 0; n < 2; ++n)
                for (int h = 0; h < 2; ++h) {
                    const QString text =
                        QStringLiteral("[Настройки времени]\r\nПоказ=0\r\nИнтервал=1\r\n[Настройки показа]\r\n"
                                       "Вразброс=%1\r\nНе повторять=%2\r\nСкрывать перевод=%3\r\nЗвук=0\r\n"
                                       "Слово <-> перевод=0\r\n")
                            .arg(r)
                            .arg(n)
                            .arg(h);
                    std::ofstream(pathOf(r, n, h), std::ios::binary) << files::toCp1251(text);
                }
        std::this_thread::sleep_for(std::chrono::milliseconds(3500));
        return true;
    }();
    (void)written;
    return settings::Settings(QString::fromStdString(pathOf(random, noRepeat, hide)));
}

// One word as the engine makes it: pick and format with the four display
// options (the sound switch among them) read from the settings for each word,
// as the lesson reads them (the file is asked whether it changed).
void perWord(benchmark::State &state, bool random, bool noRepeat, bool hide)
{
    const size_t lines = size_t(state.range(0));
    const dictionary::Dictionary &dict = dictionary(lines);
    const settings::Settings programSettings = settingsFile(random, noRepeat, hide);
    files::Random generator;
    generator.seed(1);
    auto fresh = [&] {
        dictionary::Dictionary copy = dict;
        return lesson::WordList(std::move(copy));
    };
    lesson::WordList words = fresh();
    size_t bytes = 0;
    for (auto _ : state) {
        if (words.empty()) { // only with "Не повторять": start the list again
            state.PauseTiming();
            words = fresh();
            state.ResumeTiming();
        }
        const std::string html = words.nextWord(programSettings.displayOptions(), generator);
        bytes += html.size();
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["bytes/word"] = benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
}

// The pick and format alone, without the settings file.
void pickAndFormatOnly(benchmark::State &state)
{
    const size_t lines = size_t(state.range(0));
    dictionary::Dictionary copy = dictionary(lines);
    lesson::WordList words(std::move(copy));
    files::Random random;
    random.seed(1);
    for (auto _ : state) {
        std::string line = words.pickRandom(random.draw(), false);
        dictionary::applyMask(line, words.mask());
        dictionary::finishLine(line, true, words.encoding());
        benchmark::DoNotOptimize(line.data());
    }
}

// 14 KB of dictionary whose mask would make 10 GB of one word: the word is
// shown without the mask. Beside it, an ordinary masked line of the same size.
void formatMasked(benchmark::State &state, bool bomb)
{
    std::string mask = "<b>%w</b>\t%t", word(2000, 'w');
    if (bomb) {
        mask.clear();
        word.clear();
        for (int i = 0; i < 1000; ++i) {
            mask += "%w";
            word += "%t";
        }
        mask += '\t';
    }
    const std::string line = "*" + word + "\t" + std::string(10000, 't');
    for (auto _ : state) {
        std::string html = dictionary::formatLine(line, mask, false, false, files::TextEncoding::Cp1251);
        benchmark::DoNotOptimize(html.data());
    }
}
void BM_FormatMaskBomb(benchmark::State &s) { formatMasked(s, true); }
void BM_FormatMaskedWord(benchmark::State &s) { formatMasked(s, false); }

void BM_WordInFileOrder(benchmark::State &s) { perWord(s, false, false, false); }
void BM_WordRandomHidden(benchmark::State &s) { perWord(s, true, false, true); }
void BM_WordRandomNoRepeat(benchmark::State &s) { perWord(s, true, true, false); }
void BM_WordInFileOrderNoRepeat(benchmark::State &s) { perWord(s, false, true, false); }
void BM_PickAndFormatOnly(benchmark::State &s) { pickAndFormatOnly(s); }

} // namespace

#define LESSON_SIZES ->Arg(10)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_WordInFileOrder) LESSON_SIZES;
BENCHMARK(BM_WordInFileOrderNoRepeat) LESSON_SIZES;
BENCHMARK(BM_WordRandomHidden) LESSON_SIZES;
BENCHMARK(BM_WordRandomNoRepeat) LESSON_SIZES;
BENCHMARK(BM_PickAndFormatOnly) LESSON_SIZES;
BENCHMARK(BM_FormatMaskBomb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormatMaskedWord)->Unit(benchmark::kMicrosecond);
