// Fuzz target: dictionary loading keeps its line rules and survives a save and a reload with the file's own line ends.
#include "dictionary/Dictionary.h"
#include "files/TextLines.h"

#include <cstdlib>
#include <cstring>

#define CHECK(c)                                                                                                       \
    do {                                                                                                               \
        if (!(c)) {                                                                                                    \
            __builtin_trap();                                                                                          \
        }                                                                                                              \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char *>(data), size);
    dictionary::Dictionary d;
    dictionary::parseDictionary(bytes, d);

    // CR, LF and CR LF each end a line.
    size_t breaks = 0;
    for (char c : bytes)
        breaks += c == '\r' || c == '\n';
    CHECK(d.lines.size() <= breaks + 1);
    for (const auto &l : d.lines) {
        CHECK(l.find('\t') != std::string::npos);
        CHECK(l.find('\r') == std::string::npos);
        CHECK(l.find('\n') == std::string::npos);
        CHECK(l.find('\0') == std::string::npos);
    }
    if (!d.mask.empty())
        CHECK(d.mask.find('\t') != std::string::npos);

    // Written back as the editor writes it, with the line ends it found, the
    // file reads the same and its line ends are found again, unless
    // the first word line itself looks like a mask line and there is no mask.
    bool ambiguous = d.mask.empty() && !d.lines.empty() && d.lines.front().size() >= 2 &&
                     d.lines.front().front() == '{' && d.lines.front().back() == '}';
    // Likewise when the first line written starts with a UTF-8 byte-order
    // mark that stood inside the file: at the file's start it is a mark.
    if (d.mask.empty() && !d.lines.empty() && d.lines.front().compare(0, 3, "\xEF\xBB\xBF") == 0)
        ambiguous = true;
    if (!ambiguous) {
        std::vector<std::string> out;
        if (!d.mask.empty())
            out.push_back("{" + d.mask + "}");
        out.insert(out.end(), d.lines.begin(), d.lines.end());
        const files::LineEnd end = files::lineEndOf(bytes);
        std::string again = files::joinLines(out, end);
        if (!out.empty())
            CHECK(files::lineEndOf(again) == end);
        if (d.encoding == files::TextEncoding::Utf8 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
            again = "\xEF\xBB\xBF" + again;
        dictionary::Dictionary e;
        dictionary::parseDictionary(again, e);
        // Dropping the lines without a TAB can leave text that now reads as
        // UTF-8 (or no longer does); within one encoding nothing changes.
        if (e.encoding == d.encoding) {
            CHECK(e.lines == d.lines); // compares the texts
            CHECK(e.mask == d.mask);
        }
    }
    return 0;
}
