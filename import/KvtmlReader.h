// KDE's vocabulary files (KVTML, as KWordQuiz, Parley and the KDE education word lists write them) as notes: one field per language, lessons as decks.
#pragma once
#include "files/Outcome.h"
#include "import/NoteTable.h"

#include <string>

namespace import {

class KvtmlReader {
public:
    // The notes of a KVTML file, plain text, in the order of its entries.
    //
    // Both forms KDE programs write are read. The newer (version="2.0"):
    // languages in <identifiers>, entries with a <translation> per language
    // in <entries>, lessons in <lessons> as <container>s that nest (with
    // <entry id="N"/>) or, in files of the first 2.0 programs, as <lesson>s
    // (with <entryid>N</entryid>). The older (kvoctrain's): <e> entries with
    // the original in <o> and translations in <t>, the language in their
    // "l", a remark in their "r" and the lesson's number in the entry's "m";
    // lesson names in <lesson><desc no="N">.
    //
    // Fields: one per language, named by the language's <name>, else its
    // <locale> (or "l"), else "Язык N"; choosing two fields is choosing two
    // languages. A language whose translations carry comments (<comment>,
    // or "r") gets one more field after all the languages, "Комментарий
    // (name)", so a word list whose only language has hints (as KHangman's
    // and Kanagram's do) still gives word and hint. The deck of a note is
    // the path of its lesson, "Урок 1::Часть 2" (the first lesson it is
    // in); none when it is in no lesson. Entries without a word in any
    // language are passed over.
    //
    // A failure (Step::Format) says what is wrong and where: XML broken (its
    // line), entities declared or referred to (see SafeXml), a root other
    // than <kvtml>, no language, a translation to a language that is not
    // declared, no entry at all.
    static files::Outcome<NoteTable> read(const std::string &bytes);
};

} // namespace import
