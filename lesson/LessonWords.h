// The window-free part of a lesson: the word list, picking the next line, formatting it as HTML, timer periods.
#pragma once
#include "lesson/Dictionary.h"
#include "platform/Codec.h"

#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class IniFile;
}

namespace lesson {

// The hidden-translation template: "%t" is replaced by the translation. In the
// view it shows a button "Перевод" that hides itself and reveals the text.
// As UTF-8 text here; hiddenTranslationTemplate gives it in a dictionary's encoding.
inline constexpr std::string_view kHiddenTranslationUtf8 =
    "<font style=\"display:none\" id=\"nodistr\">%t</font><input type=\"submit\" value=\"Перевод\" id=\"btn\" "
    "onClick=\"dis()\"><script language=\"JavaScript\" type=\"text/javascript\"> function dis(){ "
    "btn.style.display=\"none\"; nodistr.style.display=\"\";}</script>";
const std::string &hiddenTranslationTemplate(platform::TextEncoding enc);

// The charset the view is told for a dictionary's bytes.
inline const char *charsetOf(platform::TextEncoding enc)
{
    return enc == platform::TextEncoding::Utf8 ? "utf-8" : "windows-1251";
}

// Every occurrence of `from`, left to right; the search resumes after the inserted text.
void replaceAll(std::string &s, std::string_view from, std::string_view to);
// How many times replaceAll would replace `from`.
size_t countOccurrences(std::string_view s, std::string_view from);

// A mask may repeat "%w" and "%t", and a word may hold "%t" itself, so a few
// kilobytes of dictionary could ask for gigabytes of page. A masked word is
// built only while it stays within this many bytes: far more than any real
// mask gives (a word shown eight times over), and never more than a small
// multiple of what the dictionary already holds.
size_t maskedSizeLimit(size_t lineSize, size_t maskSize);
// Said in front of a word whose mask would pass the limit; it is shown without the mask.
inline constexpr std::string_view kMaskTooLongNoteUtf8 =
    "<p style=\"color:gray\">Маска словаря дала бы для этого слова слишком длинный текст, "
    "поэтому слово показано без маски.</p>";
const std::string &maskTooLongNote(platform::TextEncoding enc);
// The most formatLine gives for a line and mask of these sizes.
size_t formattedSizeLimit(size_t lineSize, size_t maskSize);

// The formatting steps, in the order they run.
// Swap: "*" kept in front, word and the rest (after the first TAB) change places.
void swapWordAndTranslation(std::string &line);
// Mask: only for a "*" line when the mask is not empty. False, with the line
// untouched, when the result would pass maskedSizeLimit.
bool applyMask(std::string &line, std::string_view mask);
// Hidden translation on: head + template with the tail; off: every TAB removed.
void finishLine(std::string &line, bool hideTranslation, platform::TextEncoding enc);
// All three. A marked line whose mask would pass the limit is shown without
// it (and without its "*"), after the note.
std::string formatLine(std::string line, std::string_view mask, bool swap, bool hideTranslation,
                       platform::TextEncoding enc);

// The display settings, read afresh for each word; a switch is on only when its value is exactly 1.
struct DisplaySettings {
    static const QString kSection;   // "Настройки показа"
    static const QString kRandom;    // "Вразброс"
    static const QString kNoRepeat;  // "Не повторять"
    static const QString kSwap;      // "Слово <-> перевод"
    static const QString kHide;      // "Скрывать перевод"
    static const QString kSound;     // "Звук"
};
struct TimeSettings {
    static const QString kSection;   // "Настройки времени"
    static const QString kMode;      // "Показ": 0 fixed, 1 random, anything else manual
    static const QString kInterval;  // "Интервал", minutes
    static const QString kFrom;      // "От", minutes
    static const QString kTo;        // "До", minutes
};
bool isOn(const platform::IniFile &ini, const QString &section, const QString &key);

// The lesson list. The lines are stored once; the list holds their numbers, so
// rotating and deleting move no text.
class WordList {
public:
    WordList() = default;
    explicit WordList(Dictionary &&dict);

    size_t size() const { return m_order.size(); }
    bool empty() const { return m_order.empty(); }
    const std::string &mask() const { return m_mask; }
    platform::TextEncoding encoding() const { return m_encoding; }
    const char *charset() const { return charsetOf(m_encoding); }
    // The line at a place in the current list.
    std::string_view at(size_t i) const { return m_lines[m_order[i]]; }
    int32_t lastIndex() const { return m_lastIndex; }

    // Random order: item Round(r * (n - 1)); with noRepeat it is deleted.
    std::string pickRandom(double r, bool noRepeat);
    // File order: item 0; without noRepeat a copy goes to the end (the list
    // rotates), with it the list shrinks.
    std::string pickInOrder(bool noRepeat);

    // One word as the display settings in `ini` say, each read at its step:
    // "Вразброс", "Не повторять", then "Слово <-> перевод" and "Скрывать перевод".
    // The list must not be empty.
    std::string nextWord(const platform::IniFile &ini);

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
