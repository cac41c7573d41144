// Generated dictionaries for the benchmarks, made once per run in a temporary folder.
#include "bench/BenchFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace bench {

namespace {

// A folder this run made for itself goes, with its files, when the run ends;
// one named in ZAUCH_BENCH_DIR is kept for the next run.
struct Folder {
    std::string path;
    bool own = false;
    ~Folder()
    {
        std::error_code ec;
        if (own)
            std::filesystem::remove_all(path, ec);
    }
};

std::string folder()
{
    static Folder dir = [] {
        const char *env = std::getenv("ZAUCH_BENCH_DIR");
        if (env && *env) {
            std::filesystem::create_directories(env);
            return Folder{env, false};
        }
        std::string t = (std::filesystem::temp_directory_path() / "zauch-bench-XXXXXX").string();
        if (!mkdtemp(t.data()))
            std::abort();
        return Folder{t, true};
    }();
    return dir.path;
}

std::string makeLine(size_t i)
{
    // Latin word, Cyrillic (Windows-1251) translation, lengths that vary.
    static const char *words[] = {"apple", "house", "river", "mountain", "to understand", "butterfly", "cat", "w"};
    static const char *trans[] = {"\xFF\xE1\xEB\xEE\xEA\xEE",
                                  "\xE4\xEE\xEC",
                                  "\xF0\xE5\xEA\xE0",
                                  "\xE3\xEE\xF0\xE0",
                                  "\xEF\xEE\xED\xE8\xEC\xE0\xF2\xFC",
                                  "\xE1\xE0\xE1\xEE\xF7\xEA\xE0",
                                  "\xEA\xEE\xF8\xEA\xE0",
                                  "<b>\xF1\xEB\xEE\xE2\xEE</b> \xE8 \xE5\xF9\xB8 \xED\xE5\xEC\xED\xEE\xE3\xEE"};
    std::string l;
    if (i % 10 == 0)
        l += '*';
    l += words[i % 8];
    l += std::to_string(i);
    l += '\t';
    l += trans[(i / 3) % 8];
    l += "\r\n";
    return l;
}

std::string generate(const std::string &name, size_t bytes, size_t lines)
{
    std::string path = folder() + "/" + name;
    if (std::filesystem::exists(path))
        return path;
    std::ofstream f(path, std::ios::binary);
    std::string chunk = "{<b>%w</b>\t %t}\r\n";
    size_t written = 0, n = 0;
    while ((bytes && written < bytes) || (lines && n < lines)) {
        chunk += makeLine(n++);
        if (chunk.size() > (1 << 20)) {
            f << chunk;
            written += chunk.size();
            chunk.clear();
        }
        if (lines && n >= lines)
            break;
    }
    f << chunk;
    std::fprintf(stderr, "bench file: %s\n", path.c_str());
    return path;
}

} // namespace

const std::string &dictionaryFile(size_t bytes)
{
    static std::map<size_t, std::string> made;
    auto &p = made[bytes];
    if (p.empty())
        p = generate("dict-" + std::to_string(bytes >> 20) + "MB.txt", bytes, 0);
    return p;
}

const std::string &dictionaryWithLines(size_t lines)
{
    static std::map<size_t, std::string> made;
    auto &p = made[lines];
    if (p.empty())
        p = generate("dict-" + std::to_string(lines) + "-lines.txt", 0, lines);
    return p;
}

const std::string &dictionaryWithLongLine(size_t lines, size_t longBytes)
{
    static std::map<std::pair<size_t, size_t>, std::string> made;
    auto &p = made[{lines, longBytes}];
    if (!p.empty())
        return p;
    p = folder() + "/dict-" + std::to_string(lines) + "-lines-" + std::to_string(longBytes) + "-long.txt";
    if (std::filesystem::exists(p))
        return p;
    std::string text;
    for (size_t i = 0; i < lines; ++i) {
        std::string l = makeLine(i);
        if (i == 2 && longBytes) {
            l.resize(l.find('\t') + 1);
            const std::string head = "<img src=\"data:image/png;base64,";
            std::string picture = head;
            static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
            while (picture.size() + 2 < longBytes)
                picture += digits[(picture.size() * 7919) % 64];
            l += picture + "\">\r\n";
        }
        text += l;
    }
    std::ofstream(p, std::ios::binary) << text;
    std::fprintf(stderr, "bench file: %s\n", p.c_str());
    return p;
}

size_t fileSize(const std::string &path) { return size_t(std::filesystem::file_size(path)); }

} // namespace bench
