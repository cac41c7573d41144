// The statistics file earlier versions kept (per day and per dictionary, the words shown and the translations revealed), read to be taken into the progress file.
#pragma once
#include "files/Outcome.h"
#include "statistics/DailyCounts.h"

#include <QDate>
#include <QString>
#include <string>
#include <string_view>

namespace statistics {

// The file "Статистика.txt" earlier versions kept beside "Настройки.ini",
// Windows-1251 text with CR LF line ends. Every line is one day of one
// dictionary:
//     2026-12-16 TAB <words shown> TAB <translations revealed> TAB <path> CR LF
// and the same day and dictionary may come on many lines, which add up. The
// path is written as the settings write theirs (files::encodeIniValue).
// Reading skips every line it cannot take whole: a last line without its
// line break (a write cut off), a bad date or count, a line of garbage.
// The counts now live in the progress file; this one is read once, to be
// taken in, and left as it was.
//
// A symbolic link, a folder, a FIFO or a device in its place is no file of
// ours: it is neither followed nor read (NotAFile).
class StatisticsLog {
public:
    explicit StatisticsLog(QString path);
    const QString &path() const { return m_path; }

    // Reads the whole file. A missing file is an empty tally; a failure for
    // a file that is not a regular one, is too large to be ours (256 MiB), or cannot
    // be read (files::statisticsNotReadText words it).
    files::Outcome<Tally> read() const;
    // The text of a file as a tally, skipping what cannot be read.
    static Tally parse(std::string_view text);
    // One line of the file, with its line break.
    static std::string line(QDate day, const Counts &counts, const QString &dictionary);
    // A whole tally as the text of a file, one line per day and dictionary.
    static std::string format(const Tally &tally);

private:
    QString m_path;
};

} // namespace statistics
