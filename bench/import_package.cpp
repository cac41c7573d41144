// A large Anki package imported as the program imports it, measured: 20 000 notes and 2 000 pictures and sounds, the wall time of the import and its peak resident memory.
//   zauchnik-import-probe make FOLDER            the packages, made once in FOLDER (kept when there)
//   zauchnik-import-probe import PACKAGE OUTPUT  one import into OUTPUT, a dictionary not there yet
// Prints key=value lines for scripts/bench-report.sh.
#include "files/FailureText.h"
#include "import/AnkiExport.h"
#include "import/AnkiPackage.h"
#include "import/FileImport.h"
#include "tests/import/AnkiPackageMaker.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kNotes = 20000;
constexpr int kMedia = 2000;

// Media file `i`: a picture or a sound, 20 to 200 KB of bytes that do not compress.
std::string mediaName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, i % 2 ? "snd%04d.mp3" : "pic%04d.jpg", i);
    return name;
}

std::string mediaBytes(int i)
{
    const size_t size = 20 * 1024 + size_t(i) * 7919 % (180 * 1024 + 1);
    std::mt19937_64 random(uint64_t(i) + 1);
    std::string bytes(size, '\0');
    for (size_t at = 0; at < size; at += 8) {
        const uint64_t word = random();
        std::memcpy(bytes.data() + at, &word, std::min<size_t>(8, size - at));
    }
    return bytes;
}

// Note `i`'s word and translation; every tenth note shows media file i / 10.
std::string word(int i) { return "word " + std::to_string(i); }
std::string translation(int i, bool html)
{
    std::string text = "перевод " + std::to_string(i) + " <b>слова</b>";
    if (i % 10 == 0) {
        const int m = i / 10;
        if (m % 2 == 0)
            text += " <img src=\"" + mediaName(m) + "\">";
        else
            text += html ? " <audio src=\"" + mediaName(m) + "\"></audio>" : " [sound:" + mediaName(m) + "]";
    }
    return text;
}

size_t largestMedia()
{
    size_t largest = 0;
    for (int i = 0; i < kMedia; ++i)
        largest = std::max(largest, 20 * 1024 + size_t(i) * 7919 % (180 * 1024 + 1));
    return largest;
}

// The older kind, as this program exports a dictionary: its lines and the
// files they show in the dictionary's folder.
bool makeOlder(const std::string &folder, const std::string &package)
{
    const std::string source = folder + "/older-source";
    std::filesystem::create_directories(source);
    for (int i = 0; i < kMedia; ++i)
        std::ofstream(source + "/" + mediaName(i), std::ios::binary) << mediaBytes(i);
    {
        std::ofstream lines(source + "/words.txt", std::ios::binary);
        for (int i = 0; i < kNotes; ++i)
            lines << word(i) << '\t' << translation(i, true) << "\r\n";
    }
    const auto written = import::AnkiExport::write(QString::fromStdString(source + "/words.txt"),
                                                   QString::fromStdString(package));
    std::filesystem::remove_all(source);
    if (!written) {
        std::fprintf(stderr, "%s\n", qPrintable(files::describe(written.failure())));
        return false;
    }
    return true;
}

// The newest kind (collection, media list and every file compressed with zstd), as Anki writes it.
bool makeNewest(const std::string &package)
{
    ankimaker::Collection collection;
    collection.types = {{1001, {"Слово", "Перевод"}}};
    collection.decks = {{1, "Default"}};
    collection.notes.reserve(kNotes);
    for (int i = 0; i < kNotes; ++i)
        collection.notes.push_back({10000 + i, 1001, {word(i), translation(i, false)}, "", 1});
    std::vector<ankimaker::MediaFile> media;
    for (int i = 0; i < kMedia; ++i)
        media.push_back({mediaName(i), mediaBytes(i)});
    std::vector<ankimaker::Entry> entries = ankimaker::newestPackage(collection, media);
    media.clear();
    ankimaker::zip(package, entries);
    return std::filesystem::exists(package);
}

int make(const std::string &folder)
{
    std::filesystem::create_directories(folder);
    const std::string older = folder + "/older.apkg";
    const std::string newest = folder + "/newest.apkg";
    if (!std::filesystem::exists(older) && !makeOlder(folder, older))
        return 1;
    if (!std::filesystem::exists(newest) && !makeNewest(newest))
        return 1;
    std::printf("older_package=%s\nolder_bytes=%llu\n", older.c_str(),
                (unsigned long long)std::filesystem::file_size(older));
    std::printf("newest_package=%s\nnewest_bytes=%llu\n", newest.c_str(),
                (unsigned long long)std::filesystem::file_size(newest));
    std::printf("largest_media=%zu\n", largestMedia());
    return 0;
}

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM").
long statusKb(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0 && line[std::strlen(key)] == ':')
            return std::stol(line.substr(std::strlen(key) + 1));
    return -1;
}

int importPackage(const QString &package, const QString &output)
{
    const long startKb = statusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    const auto table = import::AnkiPackage::read(package);
    if (!table) {
        std::fprintf(stderr, "%s\n", qPrintable(files::describe(table.failure())));
        return 1;
    }
    const long readMs = long(timer.elapsed());
    const long readPeakKb = statusKb("VmHWM");
    const auto done = import::FileImport::write(*table, {}, QFileInfo(package).completeBaseName(), output);
    if (!done) {
        std::fprintf(stderr, "%s\n", qPrintable(files::describe(done.failure())));
        return 1;
    }
    std::printf("import_ms=%lld read_ms=%ld lines=%d media=%d start_kb=%ld read_peak_kb=%ld peak_kb=%ld\n",
                timer.elapsed(), readMs, done->lines, done->media, startKb, readPeakKb, statusKb("VmHWM"));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "make") == 0)
        return make(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "import") == 0)
        return importPackage(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    std::fprintf(stderr, "usage: %s make FOLDER | import PACKAGE OUTPUT\n", argv[0]);
    return 2;
}
