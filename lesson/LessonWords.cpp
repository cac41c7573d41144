// The window-free part of a lesson: the word list, picking the next line, formatting it as HTML, timer periods.
#include "lesson/LessonWords.h"

#include "platform/IniFile.h"
#include "platform/Random.h"

#include <algorithm>
#include <climits>

namespace lesson {

using platform::TextEncoding;

const QString DisplaySettings::kSection = QStringLiteral("Настройки показа");
const QString DisplaySettings::kRandom = QStringLiteral("Вразброс");
const QString DisplaySettings::kNoRepeat = QStringLiteral("Не повторять");
const QString DisplaySettings::kSwap = QStringLiteral("Слово <-> перевод");
const QString DisplaySettings::kHide = QStringLiteral("Скрывать перевод");
const QString DisplaySettings::kSound = QStringLiteral("Звук");
const QString TimeSettings::kSection = QStringLiteral("Настройки времени");
const QString TimeSettings::kMode = QStringLiteral("Показ");
const QString TimeSettings::kInterval = QStringLiteral("Интервал");
const QString TimeSettings::kFrom = QStringLiteral("От");
const QString TimeSettings::kTo = QStringLiteral("До");

namespace {

std::string cp1251Of(std::string_view utf8)
{
    return platform::toCp1251(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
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
    return std::max(maskedSizeLimit(lineSize, maskSize), unmasked) + hiddenTranslationTemplate(TextEncoding::Utf8).size();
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

namespace {

// Splits at the first TAB: what is before it, and everything after it (empty
// when there is no TAB).
void splitAtTab(std::string_view line, std::string_view &head, std::string_view &tail)
{
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        head = line;
        tail = {};
    } else {
        head = line.substr(0, tab);
        tail = line.substr(tab + 1);
    }
}

} // namespace

void swapWordAndTranslation(std::string &line)
{
    std::string_view rest = line;
    const bool marked = !rest.empty() && rest.front() == '*';
    if (marked)
        rest.remove_prefix(1);
    std::string_view word, translation;
    splitAtTab(rest, word, translation);
    std::string out;
    out.reserve(line.size() + 1);
    if (marked)
        out += '*';
    out.append(translation);
    out += '\t';
    out.append(word);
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

bool isMasked(std::string_view line, std::string_view mask)
{
    return !mask.empty() && !line.empty() && line.front() == '*';
}

} // namespace

bool applyMask(std::string &line, std::string_view mask)
{
    if (!isMasked(line, mask))
        return true;
    std::string_view word, rest;
    splitAtTab(std::string_view(line).substr(1), word, rest);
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

void finishLine(std::string &line, bool hideTranslation, TextEncoding enc)
{
    if (hideTranslation) {
        std::string_view head, tail;
        splitAtTab(line, head, tail);
        std::string hidden = hiddenTranslationTemplate(enc);
        replaceAll(hidden, "%t", tail);
        std::string out;
        out.reserve(head.size() + hidden.size());
        out.append(head);
        out.append(hidden);
        line = std::move(out);
    } else {
        line.erase(std::remove(line.begin(), line.end(), '\t'), line.end());
    }
}

std::string formatLine(std::string line, std::string_view mask, bool swap, bool hideTranslation, TextEncoding enc)
{
    if (swap)
        swapWordAndTranslation(line);
    const bool tooLong = !applyMask(line, mask);
    if (tooLong)
        line.erase(0, 1); // the "*" marks the line for the mask; it is not text
    finishLine(line, hideTranslation, enc);
    if (tooLong)
        line.insert(0, maskTooLongNote(enc));
    return line;
}

bool isOn(const platform::IniFile &ini, const QString &section, const QString &key)
{
    return ini.readNumber(section, key) == 1;
}

WordList::WordList(Dictionary &&dict)
    : m_storage(std::move(dict.storage)), m_lines(std::move(dict.lines)), m_mask(std::move(dict.mask)), m_encoding(dict.encoding)
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        m_order.push_back(uint32_t(i));
}

std::string WordList::pickRandom(double r, bool noRepeat)
{
    const size_t n = m_order.size();
    long long i = platform::roundHalfEven(r * double(n - 1));
    i = std::clamp<long long>(i, 0, (long long)n - 1);
    m_lastIndex = int32_t(i);
    std::string line(m_lines[m_order[size_t(i)]]);
    if (noRepeat)
        m_order.erase(m_order.begin() + i);
    return line;
}

std::string WordList::pickInOrder(bool noRepeat)
{
    const uint32_t first = m_order.front();
    if (!noRepeat)
        m_order.push_back(first);
    m_order.pop_front();
    return std::string(m_lines[first]);
}

std::string WordList::nextWord(const platform::IniFile &ini)
{
    std::string line;
    if (isOn(ini, DisplaySettings::kSection, DisplaySettings::kRandom)) {
        const double r = platform::Random::draw();
        line = pickRandom(r, isOn(ini, DisplaySettings::kSection, DisplaySettings::kNoRepeat));
    } else {
        line = pickInOrder(isOn(ini, DisplaySettings::kSection, DisplaySettings::kNoRepeat));
    }
    const bool swap = isOn(ini, DisplaySettings::kSection, DisplaySettings::kSwap);
    return formatLine(std::move(line), m_mask, swap, isOn(ini, DisplaySettings::kSection, DisplaySettings::kHide),
                      m_encoding);
}

QString tooltipFor(const QString &path)
{
    QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 63) {
        qsizetype cut = 63;
        if (name.at(cut - 1).isHighSurrogate()) // keep a letter outside the BMP whole or not at all
            --cut;
        name.truncate(cut);
    }
    return name;
}

int clampPeriod(long long ms) { return int(std::clamp<long long>(ms, kMinPeriodMs, kMaxPeriodMs)); }

long long minutesToMs(int32_t minutes) { return (long long)minutes * 60000; }

long long randomPeriod(long long fromMs, long long toMs, double r)
{
    return platform::roundHalfEven(r * double(toMs - fromMs) + double(fromMs));
}

} // namespace lesson
