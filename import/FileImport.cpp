// One file of another program's taken in as a new dictionary: its format told by its name, its notes read, the dictionary written whole or not at all.
#include "import/FileImport.h"

#include "files/AtomicWrite.h"
#include "files/FileReading.h"
#include "files/LocalPath.h"
#include "import/CsvReader.h"
#include "import/FormatFailure.h"

#include <QFileInfo>
#include <cerrno>

namespace import {

namespace {

files::Failure failureAt(const QString &path, files::Failure f)
{
    f.path = files::localPath(path);
    return f;
}

files::Failure formatFailureAt(const QString &path, const QString &text)
{
    return failureAt(path, formatFailure(text));
}

} // namespace

Format FileImport::formatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"csv" || suffix == u"tsv" || suffix == u"txt")
        return Format::Csv;
    return Format::Unknown;
}

files::Outcome<NoteTable> FileImport::readNotes(const QString &path)
{
    const Format format = formatOf(path);
    if (format == Format::Unknown)
        return formatFailureAt(path, QStringLiteral("такой формат не знаком; можно импортировать таблицы CSV и TSV "
                                                    "(.csv, .tsv, .txt)"));
    files::Outcome<std::string> bytes = files::readFile(files::localPath(path));
    if (!bytes)
        return failureAt(path, bytes.failure());
    files::Outcome<NoteTable> notes = CsvReader::read(*bytes);
    if (!notes)
        return failureAt(path, notes.failure());
    return notes;
}

files::Outcome<FileImport::Done> FileImport::importFile(const QString &source, const QString &output,
                                                        FieldChoice choice)
{
    files::Outcome<NoteTable> notes = readNotes(source);
    if (!notes)
        return notes.failure();
    const qsizetype fields = notes->fieldNames.size();
    for (int chosen : {choice.word, choice.translation})
        if (chosen < 0 || chosen >= fields)
            return formatFailureAt(source, QStringLiteral("в нём нет поля %1 (полей: %2)").arg(chosen + 1).arg(fields));
    if (QFileInfo::exists(output) || QFileInfo(output).isSymLink()) {
        files::Failure f;
        f.what = files::Failure::Step::Replace;
        f.errorNumber = EEXIST;
        return failureAt(output, f);
    }
    const ImportedDictionary dictionary(*notes, choice, QFileInfo(source).completeBaseName());
    if (dictionary.lines() == 0)
        return formatFailureAt(source, QStringLiteral("ни в одной записи нет слова"));
    if (files::Outcome<void> written = files::writeFileAtomic(files::localPath(output), dictionary.bytes());
        !written)
        return written.failure();
    return Done{dictionary.lines(), dictionary.skipped()};
}

} // namespace import
