// The window-free part of a lesson: the word list, picking the next line, the tray's tooltip, timer periods.
#pragma once
#include "dictionary/Dictionary.h"
#include "dictionary/WordFormat.h"
#include "settings/SettingsTable.h"
#include "platform/Codec.h"

#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lesson {

// The lesson list. The lines are stored once; the list holds their numbers, so
// rotating and deleting move no text.
class WordList {
public:
    WordList() = default;
    explicit WordList(dictionary::Dictionary &&dict);

    size_t size() const { return m_order.size(); }
    bool empty() const { return m_order.empty(); }
    const std::string &mask() const { return m_mask; }
    platform::TextEncoding encoding() const { return m_encoding; }
    const char *charset() const { return dictionary::charsetOf(m_encoding); }
    // The line at a place in the current list.
    std::string_view at(size_t i) const { return m_lines[m_order[i]]; }
    int32_t lastIndex() const { return m_lastIndex; }

    // Random order: item Round(r * (n - 1)); with noRepeat it is deleted.
    std::string pickRandom(double r, bool noRepeat);
    // File order: item 0; without noRepeat a copy goes to the end (the list
    // rotates), with it the list shrinks.
    std::string pickInOrder(bool noRepeat);

    // The next word as the display options say, as the HTML its page shows.
    // The list must not be empty.
    std::string nextWord(const settings::DisplayOptions &options);

private:
    std::shared_ptr<const char[]> m_storage; // the bytes m_lines point into
    std::vector<std::string_view> m_lines;
    std::deque<uint32_t> m_order;
    std::string m_mask;
    platform::TextEncoding m_encoding = platform::TextEncoding::Cp1251;
    int32_t m_lastIndex = 0;
};

// The tray's tooltip: the file name without folder and extension, at most 63 characters.
QString tooltipFor(const QString &path);

// Timer periods. The settings count in whole minutes, so no period is shorter
// than one minute: a 0 (an empty or missing field, a fresh settings file) or a
// random draw near a lower bound of 0 waits one minute instead of firing
// words without pause. Nor is any period longer than a timer can hold
// (2^31 - 1 ms, about 24.8 days); minutes are multiplied in 64 bits, so a huge
// value in the file does not wrap round to a negative period.
inline constexpr int kMinPeriodMs = 60000;
inline constexpr int kMaxPeriodMs = 2147483647;
int clampPeriod(long long ms);
long long minutesToMs(int32_t minutes);
// Round(r * (to - from) + from), in floating point.
long long randomPeriod(long long fromMs, long long toMs, double r);

} // namespace lesson
