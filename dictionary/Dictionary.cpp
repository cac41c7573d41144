// Loading a dictionary file into its word lines and display mask.
#include "dictionary/Dictionary.h"

#include "dictionary/LineRules.h"
#include "files/FileReading.h"
#include "files/TextLines.h"

#include <cstring>

namespace dictionary {

using files::TextEncoding;

TextEncoding detectEncoding(std::string_view bytes)
{
    if (bytes.empty())
        return TextEncoding::Cp1251;
    if (const void *nul = memchr(bytes.data(), '\0', bytes.size()))
        bytes = bytes.substr(0, size_t(static_cast<const char *>(nul) - bytes.data()));
    const bool bom = startsWithBom(bytes);
    bool high = false;
    for (unsigned char c : bytes)
        if (c >= 0x80) {
            high = true;
            break;
        }
    if ((bom || high) && files::isValidUtf8(bytes))
        return TextEncoding::Utf8;
    return TextEncoding::Cp1251;
}

static void parseInto(std::shared_ptr<const char[]> storage, std::string_view bytes, Dictionary &out)
{
    out.storage = std::move(storage);
    out.lines.clear();
    out.mask.clear();
    out.encoding = detectEncoding(bytes);
    if (bytes.empty())
        return;
    // A byte-order mark is never text. A mark followed by bytes that are not
    // UTF-8 is dropped too: the page that shows the words would otherwise
    // obey the mark and read Windows-1251 letters as broken UTF-8.
    if (startsWithBom(bytes))
        bytes.remove_prefix(kBom.size());

    // Room for a line per 16 bytes, more than most dictionaries need: what is
    // never filled is never touched and costs address space only, while
    // growing past the guess would copy every entry into fresh memory.
    out.lines.reserve(bytes.size() / 16 + 16);
    files::preferLargePages(out.lines.data(), out.lines.capacity() * sizeof(std::string_view));

    bool first = true;
    files::forEachLine(bytes, [&](std::string_view line) {
        if (!memchr(line.data(), '\t', line.size()))
            return;
        if (first) {
            first = false;
            if (isMaskLine(line)) {
                out.mask.assign(maskOf(line));
                return;
            }
        }
        out.lines.emplace_back(line);
    });
}

void parseDictionary(std::string_view bytes, Dictionary &out)
{
    std::shared_ptr<char[]> copy(new char[bytes.size() + 1]);
    if (!bytes.empty())
        memcpy(copy.get(), bytes.data(), bytes.size());
    parseInto(copy, std::string_view(copy.get(), bytes.size()), out);
}

void parseDictionaryInPlace(std::string_view bytes, Dictionary &out) { parseInto(nullptr, bytes, out); }

void parseDictionary(files::FileBytes &&bytes, Dictionary &out)
{
    const std::string_view view = bytes.view();
    parseInto(std::shared_ptr<const char[]>(std::move(bytes.data)), view, out);
}

LoadStatus loadDictionary(const std::string &path, Dictionary &out)
{
    out = Dictionary{};
    if (!files::fileExists(path))
        return LoadStatus::NotFound;
    // Unreadable is told as no words: the one message for a dictionary that gives none.
    parseDictionary(files::readFileBytes(path).valueOr(files::FileBytes()), out);
    return out.lines.empty() ? LoadStatus::NoWords : LoadStatus::Ok;
}

} // namespace dictionary
