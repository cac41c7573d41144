// Splitting 8-bit text into lines and joining it back, with the program's line rules.
#include "files/TextLines.h"

#include <cstring>

namespace files {

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    forEachLine(text, [&](std::string_view l) { lines.emplace_back(l); });
    return lines;
}

LineEnd lineEndOf(std::string_view text)
{
    if (const void *nul = memchr(text.data(), '\0', text.size()))
        text = text.substr(0, size_t(static_cast<const char *>(nul) - text.data()));
    const size_t lf = text.find('\n');
    if (lf == std::string_view::npos)
        return LineEnd::CrLf;
    if (lf > 0 && text[lf - 1] == '\r')
        return LineEnd::CrLf;
    return text.find("\r\n", lf) == std::string_view::npos ? LineEnd::Lf : LineEnd::CrLf;
}

std::string joinLines(const std::vector<std::string> &lines, LineEnd end)
{
    const std::string_view brk = lineBreak(end);
    size_t total = 0;
    for (const auto &l : lines)
        total += l.size() + brk.size();
    std::string out;
    out.reserve(total);
    for (const auto &l : lines) {
        out += l;
        out += brk;
    }
    return out;
}

} // namespace files
