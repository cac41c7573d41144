// A dictionary's progress as tab-separated text: each word's state, next review, stability, difficulty and answers.
#pragma once
#include <QByteArray>
#include <QString>

namespace lesson {

// The report for the dictionary at `dictionaryPath`, read from the progress
// file at `progressPath` without writing to it: a header line, then one line
// per dictionary line in file order, in UTF-8 with LF:
//   слово, состояние ("новое", "изучается", "известно"), срок (local
//   "yyyy-MM-dd HH:mm", empty for a new word), стабильность and сложность
//   (4 decimals, empty for a new word), ответов, забыто.
// A word that stands in the dictionary more than once is written "word#2"
// from its second time. No progress file (or no answers yet) gives every
// word as new.
struct ProgressReport {
    QByteArray text;
    // Empty when the report was made; otherwise why not, in Russian.
    QString problem;
};
ProgressReport progressReport(const QString &dictionaryPath, const QString &progressPath);

} // namespace lesson
