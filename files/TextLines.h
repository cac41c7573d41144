// Splitting 8-bit text into lines and joining it back, with the program's line rules.
#pragma once
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>
#include <string_view>
#include <vector>

namespace files {

// Splits text into lines: CR LF, a lone LF or a lone CR ends a line, a NUL
// byte ends the text, and a final line break gives no extra empty line. Each
// line is passed to sink(std::string_view).
template <class Sink>
void forEachLine(std::string_view text, Sink &&sink);

// The first byte in [p, end) that is a, b or c; end when there is none.
inline const char *findAnyOf(const char *p, const char *end, char a, char b, char c);

std::vector<std::string> splitLines(std::string_view text);

// How a file ends its lines: CR LF as Windows writes them, or LF alone as
// Linux editors do.
enum class LineEnd { CrLf, Lf };
inline std::string_view lineBreak(LineEnd end) { return end == LineEnd::Lf ? "\n" : "\r\n"; }
// LF when the text (up to a NUL) ends its lines with LF alone; CR LF when it
// holds a CR LF anywhere (a file that mixes them is a Windows file that was
// touched), and for text with no LF at all.
LineEnd lineEndOf(std::string_view text);

// Every line followed by the line break, the last one too.
std::string joinLines(const std::vector<std::string> &lines, LineEnd end = LineEnd::CrLf);

__attribute__((always_inline)) inline const char *findAnyOf(const char *p, const char *end, char a, char b, char c)
{
#if defined(__SSE2__)
    // Sixteen bytes a step, each looked at once whichever byte comes first.
    // The last bytes are read in loads that overlap what was already seen
    // (found to hold none), so nothing past the end is ever read.
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c);
    auto hits = [&](__m128i v) {
        return unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)), _mm_cmpeq_epi8(v, vc))));
    };
    const size_t n = size_t(end - p);
    if (n >= 16) {
        for (; end - p >= 16; p += 16)
            if (const unsigned m = hits(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))))
                return p + __builtin_ctz(m);
        if (p == end)
            return end;
        const char *last = end - 16;
        const unsigned m = hits(_mm_loadu_si128(reinterpret_cast<const __m128i *>(last)));
        return m ? last + __builtin_ctz(m) : end;
    }
    if (n >= 8) {
        long long lo, hi;
        memcpy(&lo, p, 8);
        memcpy(&hi, end - 8, 8);
        const unsigned m = hits(_mm_set_epi64x(hi, lo));
        if (m & 0xFFu)
            return p + __builtin_ctz(m);
        return m ? end - 8 + __builtin_ctz(m >> 8) : end;
    }
    if (n >= 4) {
        int lo, hi;
        memcpy(&lo, p, 4);
        memcpy(&hi, end - 4, 4);
        const unsigned m = hits(_mm_set_epi32(0, 0, hi, lo)) & 0xFFu;
        if (m & 0xFu)
            return p + __builtin_ctz(m);
        return m ? end - 4 + __builtin_ctz(m >> 4) : end;
    }
#endif
    while (p < end && *p != a && *p != b && *p != c)
        ++p;
    return p;
}

template <class Sink>
void forEachLine(std::string_view text, Sink &&sink)
{
    if (text.empty())
        return;
    if (const void *nul = memchr(text.data(), '\0', text.size()))
        text = text.substr(0, size_t(static_cast<const char *>(nul) - text.data()));
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p < end) {
        const char *brk = findAnyOf(p, end, '\r', '\n', '\r');
        sink(std::string_view(p, size_t(brk - p)));
        if (brk == end)
            return;
        p = brk + 1;
        if (*brk == '\r' && p < end && *p == '\n')
            ++p;
    }
}

} // namespace files
