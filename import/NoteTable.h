// Notes taken from another program's file: each note's fields, tags and deck, and the fields' names.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace import {

struct Note {
    QStringList fields;
    QStringList tags;
    QString deck;
};

// Every note has as many fields as there are names.
struct NoteTable {
    QStringList fieldNames;
    std::vector<Note> notes;
    // Whether the fields hold HTML (as Anki's do); otherwise they are plain
    // text, and "<" or "&" in them are letters.
    bool html = false;
};

} // namespace import
