// The window-free part of a lesson: the word list, picking the next line, the language a word is said in, the tray's tooltip, timer periods.
#pragma once
#include "dictionary/Dictionary.h"
#include "dictionary/WordFormat.h"
#include "files/Codec.h"
#include "settings/SettingsTable.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace files {
class Random;
}

namespace lesson {

// A line's two sides as they are said aloud (see lineSides).
struct LineSides {
    std::string word, translation;
    std::string wordLang, translationLang;
};

// The lesson list. The lines are stored once; the list holds their numbers, so
// rotating and deleting move no text.
class WordList {
public:
    WordList() = default;
    explicit WordList(dictionary::Dictionary &&dict);

    size_t size() const { return m_order.size(); }
    bool empty() const { return m_order.empty(); }
    const std::string &mask() const { return m_mask; }
    files::TextEncoding encoding() const { return m_encoding; }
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
    // The list must not be empty. `sides`, when given, receives the line's
    // sides as they are said aloud. In random order the place comes from `random`.
    std::string nextWord(const settings::DisplayOptions &options, files::Random &random, LineSides *sides = nullptr);

    // The dictionary's lines in its file's order, whatever the list holds now.
    size_t lineCount() const { return m_lines.size(); }
    std::string_view line(size_t fileIndex) const { return m_lines[fileIndex]; }
    // The word of a line of the file as nextWord gives it; the list stays as it is.
    std::string wordAt(size_t fileIndex, const settings::DisplayOptions &options, LineSides *sides = nullptr) const;

private:
    // A line as its word's page, and its sides into `sides`.
    std::string formatted(std::string line, const settings::DisplayOptions &options, LineSides *sides) const;

    std::shared_ptr<const char[]> m_storage; // the bytes m_lines point into
    std::vector<std::string_view> m_lines;
    std::deque<uint32_t> m_order;
    std::string m_mask;
    files::TextEncoding m_encoding = files::TextEncoding::Cp1251;
    int32_t m_lastIndex = 0;
};

// The word side kept for pronunciation: far more than anyone would listen to.
inline constexpr size_t kShownSideBytes = 16384;
// A line's two sides as they are said aloud: without the mask flag, at most
// kShownSideBytes each, and the language a `lang` attribute names for each:
// that of an element around the whole side, or (on a marked line) that of
// the mask's element around the side's place ("<p lang=de>%w</p>").
LineSides lineSides(std::string_view line, std::string_view mask);
// The side of a dictionary line shown first: the word, or its translation
// when they are swapped; the mask flag is not part of it.
std::string_view shownSide(std::string_view line, bool swap);

// The language a word is spoken in: the one `setting` ("Язык произношения")
// names as a language code ("de") or a locale name ("en_GB"); without a
// setting Qt knows, guessed from the text's letters: more Cyrillic than Latin
// ones is Russian, Ukrainian with any of і ї є ґ; else Latin ones make it
// German, French, Spanish or Polish by the letters with marks that language
// has (ä, é, ñ, ł...), English without any. QLocale::C when the text has
// neither alphabet (nothing to say then).
QLocale speechLocale(const QString &plainText, const QString &setting);

// The language the markup names for a place in it: the `lang` (or `xml:lang`)
// attribute of the innermost element open at byte `at` of `html` that has
// one, as a mask names each side's ("<p lang=\"de\">%w</p><p lang=ru>%t</p>",
// asked at "%w" and at "%t"). Empty when no open element has it, or when the
// one that does holds no language code ("de", "en_GB", "zh-Hant-TW"): an
// empty lang="" says the language is unknown. Tags are read leniently:
// names and attributes in any case, values quoted or not, void elements
// (<br>, <img ...>) and <x/> not left open, comments skipped, a closing tag
// with nothing open of its name ignored; markup broken off (a tag never
// closed) ends the reading there. Time and memory grow with the text alone,
// however it is nested.
std::string namedLanguage(std::string_view html, size_t at);
// The language a side of a line names for the whole of itself: the lang of
// an element that holds all of it, the side starting with its opening tag and
// ending with its closing one, blanks aside ("<span lang=\"de\">der Tisch</span>"
// is "de"). Of elements nested so, the innermost with a lang decides. Empty
// when no such element names a language ("<b>x</b> <i lang=de>y</i>", or an
// element never closed).
std::string leadingLanguage(std::string_view side);

// A pause of the timed words, as the tray's "Пауза" menu offers it.
enum class PauseLength { QuarterHour, Hour, UntilTomorrow };
// When a pause taken at `now` ends: 15 minutes or an hour later, or at the
// start of the next day by the local clock (midnight; where midnight is
// skipped by a clock change, the first moment of that day).
QDateTime pauseEnd(PauseLength length, const QDateTime &now);
// The tooltip's note for a pause until `until`: "пауза до 14:35" on the same
// day, "пауза до завтра" at the next day's start, "пауза до завтра, 00:30",
// or the whole date for anything further.
QString pauseNote(const QDateTime &until, const QDateTime &now);
// "Пауза до" as stored: the moment with its offset from UTC, so the pause
// ends at the same instant after a change of time zone.
QString pauseToStored(const QDateTime &until);
// The stored value back: the moment when it is a pause still running at
// `now`; invalid (no pause) for an empty, unreadable or past value, and for
// one more than two days ahead, which no menu choice gives.
QDateTime pauseFromStored(const QString &stored, const QDateTime &now);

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
