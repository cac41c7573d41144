// A new dictionary made of imported notes: one marked line a note, laid out by a mask as the shipped dictionaries are.
#pragma once
#include "import/NoteTable.h"

#include <QString>
#include <string>

namespace import {

// Which fields of a note make the word and the translation (0-based).
struct FieldChoice {
    int word = 0;
    int translation = 1;
};

class ImportedDictionary {
public:
    // The dictionary's bytes: HTML in Windows-1251 with CR LF, titled
    // `title`, with the mask of the shipped dictionaries (the word large
    // above its translation) and every line marked, so each note shows
    // through it. A letter Windows-1251 lacks is written as "&#NNNN;". Plain
    // text fields are escaped and their line breaks become <br>; HTML fields
    // stay as they are. A note whose word is empty is left out (skipped()).
    // When the notes come with media, the HTML fields' pictures and sounds
    // point into `mediaFolder` (relative to the dictionary, where the files
    // are written; empty for beside it): see MediaReferences. The word's
    // sound plays by itself when the word shows, the translation's on a
    // click.
    ImportedDictionary(const NoteTable &table, FieldChoice choice, const QString &title,
                       const QString &mediaFolder = {});

    const std::string &bytes() const { return m_bytes; }
    int lines() const { return m_lines; }
    int skipped() const { return m_skipped; }

    // The mask the lines are shown through.
    static const char *mask();

private:
    std::string m_bytes;
    int m_lines = 0;
    int m_skipped = 0;
};

} // namespace import
