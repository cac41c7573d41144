// The dictionary of a running lesson: the words left in it, where it lives, and each next word as the pop-up gets it.
#pragma once
#include "lesson/LessonWords.h"
#include "lesson/Word.h"

#include <QString>
#include <string>

namespace files {
class Random;
}

namespace lesson {

class LessonDictionary {
public:
    // The dictionary at `local` (the path as the file system takes it),
    // shown to the user as `path`; a file that cannot be read gives no words.
    LessonDictionary(const std::string &local, const QString &path);

    bool empty() const { return m_words.empty(); }
    size_t size() const { return m_words.size(); }
    // The next word as the display options say, with the counts after it;
    // in random order the place comes from `random`. Not for an empty list.
    Word next(const settings::DisplayOptions &options, files::Random &random);
    // The word of a line of the file, the list left as it is; `rest` goes in
    // the counts line.
    Word at(size_t fileIndex, const settings::DisplayOptions &options, long long rest) const;
    const WordList &words() const { return m_words; }
    const QString &path() const { return m_path; }

private:
    // A word's page and side as the pop-up gets them, with the counts.
    Word wordOf(const std::string &html, const LineSides &sides, bool swapped, long long rest) const;

    WordList m_words;
    QString m_folder;      // the dictionary's
    QString m_path;        // its absolute path
    long long m_count = 0; // the words it holds
};

} // namespace lesson
