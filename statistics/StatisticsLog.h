// The statistics file: per day and per dictionary, the words shown and the translations revealed, kept as appended lines.
#pragma once
#include "files/Outcome.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace statistics {

// The most a count can be: what a line can hold (15 digits); sums stop there.
inline constexpr long long kMaxCount = 999'999'999'999'999;

struct Counts {
    long long shown = 0;    // words shown
    long long revealed = 0; // hidden translations revealed
    Counts &operator+=(const Counts &o);
    bool operator==(const Counts &) const = default;
};

// What the file holds: the counts of each day and dictionary (its path).
using Tally = std::map<std::pair<QDate, QString>, Counts>;

// One day of the chart: every dictionary summed.
struct DayCounts {
    QDate day;
    Counts counts;
};
// One dictionary's counts over all its days.
struct DictionaryCounts {
    QString dictionary;
    Counts counts;
};

// The file "Статистика.txt" beside "Настройки.ini", Windows-1251 text with
// CR LF line ends. Every line is one day of one dictionary:
//     2026-12-16 TAB <words shown> TAB <translations revealed> TAB <path> CR LF
// and the same day and dictionary may come on many lines, which add up: each
// counted event appends a line of its own ("1 TAB 0" or "0 TAB 1"), so a
// count is one short append whatever the file's size, and a program killed
// while writing can leave at most its last line cut short. The path is
// written as the settings write theirs (files::encodeIniValue).
//
// A line counts once its line break is written. Reading skips every line it
// cannot take whole: a last line without its line break (a write cut off), a
// bad date or count, a line of garbage. An append that finds the file not
// ending in a line break first closes the cut line with a blank and a line
// break; a written path never ends in a bare blank, so that line stays
// skipped, and it never swallows the next.
//
// The lines of single events are folded into one line per day and
// dictionary (the file replaced as a whole, atomically) by the first count
// of a run that finds the file larger than kCompactAbove. Appends and the
// fold take a lock on the file, so two programs counting at once lose nothing.
// The fold keeps every line it cannot read (another program's, a cut one)
// as it stands, ahead of the folded lines.
//
// The file is the program's own: a new one can be read and written by its
// user alone, and one that anybody may write is narrowed to that. A symbolic
// link, a folder, a FIFO or a device in its place is no file of ours: it is
// neither followed, read nor written, and left as it is (NotAFile).
class StatisticsLog {
public:
    explicit StatisticsLog(QString path);
    const QString &path() const { return m_path; }

    static constexpr long long kCompactAbove = 256 * 1024;

    enum class Event { Shown, Revealed };
    // Appends one event of the dictionary at path on the given day. A
    // failure when the file cannot be written: NotAFile for anything but a
    // regular file, Lock without an error number when another program
    // replaces the file each time it is locked, else the system's error at
    // the step that failed (files::statisticsNotWrittenText words it).
    files::Outcome<void> count(const QString &dictionary, Event event, QDate day);
    // Reads the whole file. A missing file is an empty tally; a failure for
    // a file that is not a regular one, is too large to be ours (256 MiB), or cannot
    // be read (files::statisticsNotReadText words it).
    files::Outcome<Tally> read() const;
    // Folds the file into one line per day and dictionary now (a missing
    // file has nothing to fold).
    files::Outcome<void> compact();

    // The text of a file as a tally, skipping what cannot be read. unread,
    // when given, gets every skipped line with its line break as it stands
    // (a last line without one closed by " CR LF", as an append closes it).
    static Tally parse(std::string_view text, std::string *unread = nullptr);
    // One line of the file, with its line break.
    static std::string line(QDate day, const Counts &counts, const QString &dictionary);
    // A whole tally as the text of a file, one line per day and dictionary.
    static std::string format(const Tally &tally);

private:
    files::Outcome<void> append(const std::string &bytes);
    files::Outcome<void> compactLocked(int fd);

    QString m_path;
    bool m_compactedThisRun = false;
};

// The `days` days up to and including `last`, oldest first, each with every
// dictionary's counts summed (0 for a day without any).
std::vector<DayCounts> lastDays(const Tally &tally, QDate last, int days);
// Every dictionary with its counts over all days, the most shown first.
std::vector<DictionaryCounts> totalsByDictionary(const Tally &tally);

} // namespace statistics
