// A dictionary written out as an Anki package (.apkg): one deck of word-and-translation cards, the pictures and sounds its lines show, and the learner's progress.
#pragma once
#include "files/Outcome.h"
#include "progress/ProgressStore.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace import {

// The package holds an old-style collection ("collection.anki2", the
// collection every Anki since 2.1 takes in) and the list of its media
// files ("media", {"0": "cat.png", ...}) with the files beside it as "0",
// "1", .... The collection has one deck named after the dictionary's file
// and one note type of two fields, "Слово" and "Перевод", with one card:
// the word on the front, the translation under it on the back. Every line
// of the dictionary is one note and one card, its HTML kept. A note's guid
// comes from the dictionary's name and the word's identity
// (progress::WordIdentity), so a word exported again updates its note in
// Anki instead of adding a second one.
class AnkiExport {
public:
    struct Options {
        // The dictionary's answered words (ProgressStore::words for the
        // dictionary's absolute path): each goes as a card under review,
        // with its next review, interval, answers, lapses and FSRS memory.
        // A word not among them is a new card, in the dictionary's order.
        std::vector<progress::ProgressStore::WordProgress> progress;
        // The dictionary's answers (ProgressStore::answers), for Anki's review log.
        std::vector<progress::ProgressStore::Answer> answers;
        // When the export takes place (the clock's time when not valid): the
        // collection's day 0 and the notes' times.
        QDateTime now;
        // Receives, when given, a line in Russian for each picture or sound
        // a line refers to that is not taken along, and why: no such file,
        // or a path leading out of the dictionary's folder.
        QStringList *skipped = nullptr;
    };

    // The dictionary at `dictionary` as a new package at `output`; how many
    // notes it holds. Pictures and sounds a line refers to by a relative
    // src="..." are taken along when they are files inside the dictionary's
    // folder (links followed), and the references become their names in
    // the package; <audio> and <video> become "[sound:name]". A dictionary
    // without a line fails with Step::Format; an output that exists
    // already is left as it is (Step::Replace, EEXIST). The package is
    // written under another name and put in place when whole: a failure
    // leaves nothing behind.
    static files::Outcome<int> write(const QString &dictionary, const QString &output, const Options &options);
    static files::Outcome<int> write(const QString &dictionary, const QString &output)
    {
        return write(dictionary, output, Options());
    }
};

} // namespace import
