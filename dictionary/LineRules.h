// The rules every dictionary line follows: the byte-order mark, the mask flag, the TAB between word and translation, the mask line.
#pragma once
#include <string_view>

namespace dictionary {

// A UTF-8 byte-order mark: never text, only a sign of the file's encoding.
inline constexpr std::string_view kBom = "\xEF\xBB\xBF";
inline bool startsWithBom(std::string_view bytes) { return bytes.substr(0, kBom.size()) == kBom; }

// A leading "*" asks for the line to be shown through the display mask.
inline constexpr char kFlag = '*';
inline bool isFlagged(std::string_view line) { return !line.empty() && line.front() == kFlag; }

// A line split at its first TAB: the word before it, everything after it
// (further TABs included) as the rest, empty when there is no TAB.
struct Pair {
    std::string_view word;
    std::string_view rest;
};
inline Pair splitAtTab(std::string_view line)
{
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos)
        return {line, {}};
    return {line.substr(0, tab), line.substr(tab + 1)};
}

// The first TAB line of a file is the mask line when it is "{" + mask + "}".
inline bool isMaskLine(std::string_view line) { return line.size() >= 2 && line.front() == '{' && line.back() == '}'; }
inline std::string_view maskOf(std::string_view maskLine) { return maskLine.substr(1, maskLine.size() - 2); }

} // namespace dictionary
