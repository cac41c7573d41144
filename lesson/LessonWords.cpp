// The window-free part of a lesson: the word list, picking the next line, the tray's tooltip, timer periods.
#include "lesson/LessonWords.h"

#include "platform/Random.h"

#include <algorithm>
#include <climits>

namespace lesson {

using platform::TextEncoding;

WordList::WordList(dictionary::Dictionary &&dict)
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

std::string WordList::nextWord(const settings::DisplayOptions &options)
{
    std::string line = options.random ? pickRandom(platform::Random::draw(), options.noRepeat)
                                      : pickInOrder(options.noRepeat);
    return dictionary::formatLine(std::move(line), m_mask, options.swap, options.hideTranslation, m_encoding);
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
