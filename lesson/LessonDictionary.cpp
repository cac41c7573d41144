// The dictionary of a running lesson: the words left in it, where it lives, and each next word as the pop-up gets it.
#include "lesson/LessonDictionary.h"

#include <QFileInfo>

namespace lesson {

namespace {

dictionary::Dictionary loaded(const std::string &local)
{
    dictionary::Dictionary dict;
    dictionary::loadDictionary(local, dict); // a file gone or unreadable loads as empty
    return dict;
}

} // namespace

LessonDictionary::LessonDictionary(const std::string &local, const QString &path)
    : m_words(loaded(local)), m_folder(QFileInfo(path).absolutePath()), m_path(QFileInfo(path).absoluteFilePath()),
      m_count((long long)m_words.size())
{}

Word LessonDictionary::next(const settings::DisplayOptions &options, files::Random &random)
{
    LineSides sides;
    const std::string html = m_words.nextWord(options, random, &sides);
    return wordOf(html, sides, options.swap, (long long)m_words.size());
}

Word LessonDictionary::wordOf(const std::string &html, const LineSides &sides, bool swapped, long long rest) const
{
    return Word{.html = QByteArray::fromStdString(html),
                .charset = m_words.charset(),
                .folder = m_folder,
                .count = m_count,
                .rest = rest,
                .dictionary = m_path,
                .wordSide = QByteArray::fromStdString(sides.word),
                .translationSide = QByteArray::fromStdString(sides.translation),
                .wordLang = QByteArray::fromStdString(sides.wordLang),
                .translationLang = QByteArray::fromStdString(sides.translationLang),
                .swapped = swapped};
}

Word LessonDictionary::at(size_t fileIndex, const settings::DisplayOptions &options, long long rest) const
{
    LineSides sides;
    const std::string html = m_words.wordAt(fileIndex, options, &sides);
    return wordOf(html, sides, options.swap, rest);
}

} // namespace lesson
