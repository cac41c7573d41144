// What names a word in the progress database: the word's own text as a reader sees it, and which repeat of it in its dictionary.
#pragma once
#include "files/Codec.h"

#include <QHash>
#include <QString>
#include <string_view>

namespace progress {

// A word keeps its progress while its text stays the same: the translation
// edited, lines reordered or added, the file saved again in the other
// encoding or with its markup changed (tags and character references are
// read as the letters they show). The text is taken in Unicode NFC with its
// runs of white space made one blank. A word whose text changed is a new
// word. The same text twice in one dictionary is told apart by its repeat:
// the second "bank" is "bank" with " #2" after a separator no text holds.
class WordIdentity {
public:
    // The plain text of the word side of a line, as bytes in its file's encoding.
    static QString plainText(std::string_view wordBytes, files::TextEncoding encoding);

    // Identities for a dictionary's words in the file's order: each call
    // names the next word.
    QString next(std::string_view wordBytes, files::TextEncoding encoding);

private:
    QHash<QString, int> m_seen;
};

} // namespace progress
