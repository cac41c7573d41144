// Fuzz target: formatting a lesson word keeps every byte of the line, stays within its size bound and swaps back to where it began.
#include "dictionary/WordFormat.h"

#include <algorithm>

#define CHECK(c)                                                                                                       \
    do {                                                                                                               \
        if (!(c)) {                                                                                                    \
            __builtin_trap();                                                                                          \
        }                                                                                                              \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    std::string_view in(reinterpret_cast<const char *>(data + 1), size - 1);
    // Layout: flags, then mask \x01 line.
    size_t sep = in.find('\x01');
    std::string mask(sep == std::string_view::npos ? std::string_view() : in.substr(0, sep));
    std::string line(sep == std::string_view::npos ? in : in.substr(sep + 1));
    const bool swap = flags & 1, hide = flags & 2;
    const auto enc = (flags & 4) ? files::TextEncoding::Utf8 : files::TextEncoding::Cp1251;

    std::string out = dictionary::formatLine(line, mask, swap, hide, enc);
    // However the mask multiplies the text, a word stays within its bound.
    CHECK(out.size() <= dictionary::formattedSizeLimit(line.size(), mask.size()));

    // The mask applies to the line as it stands after the swap.
    std::string swapped = line;
    if (swap)
        dictionary::swapWordAndTranslation(swapped);
    const bool masked = !mask.empty() && !swapped.empty() && swapped.front() == '*';
    if (!masked && !hide) {
        // Only the TABs go, the first (of the line as swapped) making way
        // for a line break: the same bytes, no TAB left.
        CHECK(out.find('\t') == std::string::npos);
        std::string a = out, b = swapped;
        if (const size_t tab = b.find('\t'); tab != std::string::npos)
            b.replace(tab, 1, dictionary::kLineBreak);
        b.erase(std::remove(b.begin(), b.end(), '\t'), b.end());
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        CHECK(a == b);
        if (!swap)
            CHECK(out.size() == b.size());
    }
    // Swapping twice gives the line back when it has one TAB and its
    // translation does not begin with "*" (that would read as the flag).
    const size_t tab = line.find('\t');
    if (std::count(line.begin(), line.end(), '\t') == 1 && line.compare(tab + 1, 1, "*") != 0) {
        std::string twice = line;
        dictionary::swapWordAndTranslation(twice);
        dictionary::swapWordAndTranslation(twice);
        CHECK(twice == line);
    }
    return 0;
}
