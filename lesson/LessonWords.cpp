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

bool isOn(const platform::IniFile &ini, const QString &section, const QString &key)
{
    return ini.readNumber(section, key) == 1;
}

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
    return dictionary::formatLine(std::move(line), m_mask, swap, isOn(ini, DisplaySettings::kSection, DisplaySettings::kHide),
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
