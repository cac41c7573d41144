// Mnemosyne's card packages (.cards: a zip of cards.xml and the media files) as notes: one per fact, fields named in Russian, tags kept.
#pragma once
#include "files/Outcome.h"
#include "import/NoteTable.h"

#include <QString>

namespace import {

class MnemosyneCards {
public:
    // The notes of a .cards package, one per fact (a fact's sister cards,
    // as the two of a vocabulary fact, are one note), in the package's
    // order; its fields are HTML, as Mnemosyne keeps them.
    //
    // cards.xml is a list of <log> entries: tags (type 10: o_id, <name>),
    // facts (type 16: o_id and a child per field, <f>, <b>...), cards
    // (type 6: the fact, its card type and its tags' ids, comma-separated),
    // card types (type 22: their fields' names) and media files (type 13).
    //
    // Fields, one list for all facts whatever their card type, the first two
    // always what is asked and what is answered:
    //   1. "f": "Вопрос" (front-to-back and both-ways facts), "Слово"
    //      (vocabulary and sentence facts), "Вопрос / Слово" when both kinds
    //      are in the package;
    //   2. "b" or else "m_1": "Ответ", "Перевод", "Ответ / Перевод" likewise;
    //   then, when any fact has one: "p_1" "Произношение", "n" "Заметки",
    //   a cloze fact's "text" "Текст с пропусками", and any other field
    //   under the name its card type gives it (else its key).
    // A note's tags are its cards' tags (Mnemosyne's "A::B" kept whole, its
    // "__UNTAGGED__" dropped); a note has no deck, as Mnemosyne has none.
    //
    // The media are the package's files other than cards.xml and METADATA.
    // A failure (Step::Format, or the system's when the file cannot be
    // opened) says what is wrong: not a zip archive or a hostile one (see
    // ZipArchive), no cards.xml, its XML broken or refused (see SafeXml),
    // a media file's name that is not a plain name (see ZipMedia), no fact.
    static files::Outcome<NoteTable> read(const QString &path);
};

} // namespace import
