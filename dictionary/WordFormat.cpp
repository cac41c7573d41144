// A dictionary line as the HTML a word page shows: swap, display mask, hidden translation, and the bounds on what a mask may build.
#include "dictionary/WordFormat.h"

#include "dictionary/LineRules.h"

#include <QString>
#include <algorithm>

namespace dictionary {

using files::TextEncoding;

namespace {

std::string cp1251Of(std::string_view utf8)
{
    return files::toCp1251(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

} // namespace

const std::string &hiddenTranslationTemplate(TextEncoding enc)
{
    static const std::string utf8(kHiddenTranslationUtf8);
    static const std::string cp1251 = cp1251Of(kHiddenTranslationUtf8);
    return enc == TextEncoding::Utf8 ? utf8 : cp1251;
}

const std::string &maskTooLongNote(TextEncoding enc)
{
    static const std::string utf8(kMaskTooLongNoteUtf8);
    static const std::string cp1251 = cp1251Of(kMaskTooLongNoteUtf8);
    return enc == TextEncoding::Utf8 ? utf8 : cp1251;
}

size_t maskedSizeLimit(size_t lineSize, size_t maskSize)
{
    constexpr size_t kFloor = size_t(16) << 20;
    constexpr size_t kFactor = 8;
    return std::max(kFloor, (lineSize + maskSize) * kFactor);
}

size_t formattedSizeLimit(size_t lineSize, size_t maskSize)
{
    const size_t unmasked = maskTooLongNote(TextEncoding::Utf8).size() + lineSize;
    return std::max(maskedSizeLimit(lineSize, maskSize), unmasked) + kLineBreak.size() +
           hiddenTranslationTemplate(TextEncoding::Utf8).size();
}

size_t countOccurrences(std::string_view s, std::string_view from)
{
    if (from.empty())
        return 0;
    size_t n = 0;
    for (size_t pos = s.find(from); pos != std::string_view::npos; pos = s.find(from, pos + from.size()))
        ++n;
    return n;
}

void replaceAll(std::string &s, std::string_view from, std::string_view to)
{
    if (from.empty())
        return;
    size_t pos = s.find(from);
    if (pos == std::string::npos)
        return;
    std::string out;
    out.reserve(s.size() + to.size());
    size_t start = 0;
    while (pos != std::string::npos) {
        out.append(s, start, pos - start);
        out.append(to);
        start = pos + from.size();
        pos = s.find(from, start);
    }
    out.append(s, start, std::string::npos);
    s = std::move(out);
}

void swapWordAndTranslation(std::string &line)
{
    std::string_view rest = line;
    const bool marked = isFlagged(rest);
    if (marked)
        rest.remove_prefix(1);
    const Pair pair = splitAtTab(rest);
    std::string out;
    out.reserve(line.size() + 1);
    if (marked)
        out += kFlag;
    out.append(pair.rest);
    out += '\t';
    out.append(pair.word);
    line = std::move(out);
}

namespace {

// The size of `size` bytes once `count` two-byte placeholders are each
// replaced by `each` bytes; false when that passes `limit`.
bool sizeAfterReplacing(size_t size, size_t count, size_t each, size_t limit, size_t &out)
{
    const size_t kept = size - 2 * count;
    if (kept > limit || (count > 0 && each > (limit - kept) / count))
        return false;
    out = kept + count * each;
    return true;
}

bool isMasked(std::string_view line, std::string_view mask) { return !mask.empty() && isFlagged(line); }

} // namespace

bool applyMask(std::string &line, std::string_view mask)
{
    if (!isMasked(line, mask))
        return true;
    const auto [word, rest] = splitAtTab(std::string_view(line).substr(1));
    // Each step's size is known before it is built: "%w" first, then every
    // "%t" of that result, the word's own included.
    const size_t limit = maskedSizeLimit(line.size(), mask.size());
    size_t size = 0;
    if (!sizeAfterReplacing(mask.size(), countOccurrences(mask, "%w"), word.size(), limit, size))
        return false;
    std::string out(mask);
    replaceAll(out, "%w", word);
    if (!sizeAfterReplacing(out.size(), countOccurrences(out, "%t"), rest.size(), limit, size))
        return false;
    replaceAll(out, "%t", rest);
    line = std::move(out);
    return true;
}

void finishLine(std::string &line, bool hideTranslation, TextEncoding enc, bool twoLines)
{
    const std::string_view between = twoLines ? kLineBreak : std::string_view();
    if (hideTranslation) {
        const auto [head, tail] = splitAtTab(line);
        std::string hidden = hiddenTranslationTemplate(enc);
        replaceAll(hidden, "%t", tail);
        std::string out;
        out.reserve(head.size() + between.size() + hidden.size());
        out.append(head);
        out.append(between);
        out.append(hidden);
        line = std::move(out);
    } else {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            return;
        line.erase(std::remove(line.begin() + std::ptrdiff_t(tab) + 1, line.end(), '\t'), line.end());
        line.replace(tab, 1, between);
    }
}

std::string formatLine(std::string line, std::string_view mask, bool swap, bool hideTranslation, TextEncoding enc)
{
    if (swap)
        swapWordAndTranslation(line);
    const bool marked = isMasked(line, mask);
    const bool tooLong = !applyMask(line, mask);
    if (tooLong)
        line.erase(0, 1); // the "*" marks the line for the mask; it is not text
    // What no mask laid out shows the word above its translation.
    finishLine(line, hideTranslation, enc, !marked || tooLong);
    if (tooLong)
        line.insert(0, maskTooLongNote(enc));
    return line;
}

} // namespace dictionary
