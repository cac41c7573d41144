// The steps of an import and an export as the user goes through them: the import's window, where the new file goes, and what became of it.
#pragma once
#include "files/ModuleLoader.h"
#include "import/FileImport.h"

#include <QString>

class QWidget;
namespace desktop {
class Dialogs;
struct ImportPreview;
}

namespace transfer {

class ImportFlow {
public:
    // packages: the module with the package readers, loaded when a package
    // is first imported or written; dictionariesFolder: where a new
    // dictionary is offered to go.
    ImportFlow(desktop::Dialogs &dialogs, files::ModuleLoader &packages, QString dictionariesFolder);

    // The file dialog's filters for the files an import takes.
    static QString importFilter();

    // The file at `source` (asked for when empty) taken in: the import's
    // window, then where the dictionary goes; a failure is told. The new
    // dictionary's path, or an empty text when nothing was made.
    QString importFile(QString source, QWidget *owner);
    // Quizlet's export pasted, then where the dictionary goes.
    QString importFromQuizlet(QWidget *owner);
    // The dictionary at `dictionary` written out as CSV or as an Anki
    // package (the review state taken from `progress`), where the user says.
    // True once written.
    bool exportDictionary(const QString &dictionary, const QString &progress, QWidget *owner);

    // What the import's window shows of these notes.
    static desktop::ImportPreview previewOf(const import::NoteTable &table);

private:
    const import::PackageReaders *packages(QString *missing);
    QString askOutput(const QString &baseName, QWidget *owner);
    // Writes and tells: the new dictionary's path, or empty.
    QString write(const import::NoteTable &table, const import::ImportChoice &choice, const QString &source,
                  const QString &output);

    desktop::Dialogs &m_dialogs;
    files::ModuleLoader &m_packages;
    QString m_dictionariesFolder;
};

} // namespace transfer
