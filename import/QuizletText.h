// Quizlet's copied export as notes: terms and definitions between the separators the user chose in Quizlet.
#pragma once
#include "files/Outcome.h"
#include "import/NoteTable.h"

#include <QString>
#include <string_view>

namespace import {

class QuizletText {
public:
    // Quizlet's choices: between term and definition TAB, "," or the user's
    // own; between rows a line break, ";" or the user's own.
    struct Separators {
        QString term = QStringLiteral("\t");
        QString row = QStringLiteral("\n");
    };

    // The notes, fields "Термин" and "Определение": each row split at the
    // first term separator (a definition may hold more of them). Blank rows
    // are skipped; a CR before a line break is dropped. The bytes are UTF-8,
    // or Windows-1251 when they are not. A failure (Step::Format) when a
    // separator is empty or the two are the same, or a row holds no term
    // separator (its number is given).
    static files::Outcome<NoteTable> read(std::string_view bytes, const Separators &separators);
};

} // namespace import
