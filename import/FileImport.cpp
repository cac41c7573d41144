// One file of another program's taken in as a new dictionary: its format told by its name, its notes read, the dictionary and its media written whole or not at all.
#include "import/FileImport.h"

#include "files/AtomicWrite.h"
#include "files/FileReading.h"
#include "files/LocalPath.h"
#include "import/FormatFailure.h"
#include "import/KvtmlReader.h"
#include "import/PackageReaders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace import {

namespace {

files::Failure failureAt(const QString &path, files::Failure f)
{
    if (f.path.empty())
        f.path = files::localPath(path);
    return f;
}

files::Failure formatFailureAt(const QString &path, const QString &text)
{
    return failureAt(path, formatFailure(text));
}

files::Failure systemFailure(files::Failure::Step step, const QString &path, int error)
{
    files::Failure f;
    f.what = step;
    f.errorNumber = error;
    f.path = files::localPath(path);
    return f;
}

bool taken(const QString &path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

// Moves `from` to `to` unless something is there already (then EEXIST).
int moveInPlace(const QString &from, const QString &to)
{
    const std::string a = files::localPath(from), b = files::localPath(to);
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    return errno;
}

} // namespace

Format FileImport::formatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"csv" || suffix == u"tsv" || suffix == u"txt")
        return Format::Csv;
    if (suffix == u"kvtml")
        return Format::Kvtml;
    if (suffix == u"apkg" || suffix == u"colpkg")
        return Format::AnkiPackage;
    if (suffix == u"cards")
        return Format::MnemosyneCards;
    return Format::Unknown;
}

bool FileImport::isForeign(const QString &path)
{
    return formatOf(path) != Format::Unknown && QFileInfo(path).suffix().toLower() != u"txt";
}

files::Outcome<NoteTable> FileImport::readNotes(const QString &path, const PackageReaders *packages,
                                                const CsvOptions &csv, const QString &packagesMissing)
{
    const Format format = formatOf(path);
    if (format == Format::Unknown)
        return formatFailureAt(path, QStringLiteral("такой формат не знаком; можно импортировать таблицы CSV и TSV "
                                                    "(.csv, .tsv, .txt), пакеты Anki (.apkg, .colpkg), словари "
                                                    "KWordQuiz и Parley (.kvtml) и карточки Mnemosyne (.cards)"));
    if (isPackage(format)) {
        if (!packages)
            return formatFailureAt(path, QStringLiteral("модуль импорта не загружен (%1)").arg(packagesMissing));
        files::Outcome<NoteTable> notes =
            format == Format::AnkiPackage ? packages->readAnki(path) : packages->readMnemosyne(path);
        if (!notes)
            return failureAt(path, notes.failure());
        return notes;
    }
    files::Outcome<std::string> bytes = files::readFile(files::localPath(path));
    if (!bytes)
        return failureAt(path, bytes.failure());
    files::Outcome<NoteTable> notes = format == Format::Kvtml ? KvtmlReader::read(*bytes) : CsvReader::read(*bytes, csv);
    if (!notes)
        return failureAt(path, notes.failure());
    return notes;
}

QStringList FileImport::decksOf(const NoteTable &table)
{
    QStringList decks;
    for (const Note &note : table.notes)
        if (!note.deck.isEmpty())
            decks << note.deck;
    decks.sort(Qt::CaseInsensitive);
    decks.removeDuplicates();
    return decks;
}

QStringList FileImport::tagsOf(const NoteTable &table)
{
    QStringList tags;
    for (const Note &note : table.notes)
        tags << note.tags;
    tags.removeAll(QString());
    tags.sort(Qt::CaseInsensitive);
    tags.removeDuplicates();
    return tags;
}

NoteTable FileImport::chosen(const NoteTable &table, const ImportChoice &choice)
{
    NoteTable out;
    out.fieldNames = table.fieldNames;
    out.html = table.html;
    out.media = table.media;
    const QString inside = choice.deck + QStringLiteral("::");
    for (const Note &note : table.notes) {
        if (!choice.deck.isEmpty() && note.deck != choice.deck && !note.deck.startsWith(inside))
            continue;
        if (!choice.tag.isEmpty() && !note.tags.contains(choice.tag))
            continue;
        out.notes.push_back(note);
    }
    return out;
}

QString FileImport::mediaFolderOf(const QString &output)
{
    const QFileInfo info(output);
    return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("_files");
}

files::Outcome<FileImport::Done> FileImport::write(const NoteTable &table, const ImportChoice &choice,
                                                   const QString &title, const QString &output)
{
    const qsizetype fields = table.fieldNames.size();
    for (int field : {choice.fields.word, choice.fields.translation})
        if (field < 0 || field >= fields)
            return formatFailure(QStringLiteral("в нём нет поля %1 (полей: %2)").arg(field + 1).arg(fields));
    const QStringList media = table.media ? table.media->names() : QStringList();
    const QString mediaFolder = mediaFolderOf(output);
    if (taken(output))
        return systemFailure(files::Failure::Step::Replace, output, EEXIST);
    if (!media.isEmpty() && taken(mediaFolder))
        return systemFailure(files::Failure::Step::Replace, mediaFolder, EEXIST);

    // A choice of every deck and every tag takes the table as it is: no copy of its notes.
    const bool everyNote = choice.deck.isEmpty() && choice.tag.isEmpty();
    const NoteTable picked = everyNote ? NoteTable() : chosen(table, choice);
    const NoteTable &notes = everyNote ? table : picked;
    if (notes.notes.empty())
        return formatFailure(choice.deck.isEmpty() && choice.tag.isEmpty()
                                 ? QStringLiteral("в нём нет ни одной записи")
                                 : QStringLiteral("в выбранной колоде с выбранной меткой нет ни одной записи"));
    const ImportedDictionary dictionary(notes, choice.fields, title,
                                        media.isEmpty() ? QString() : QFileInfo(mediaFolder).fileName());
    if (dictionary.lines() == 0)
        return formatFailure(QStringLiteral("ни в одной записи нет слова"));

    // Everything is made in a folder of its own beside the output, which goes
    // with whatever is left in it when this returns.
    const QString folder = QFileInfo(output).absolutePath();
    QTemporaryDir stage(folder + QStringLiteral("/.zauchnik-import-XXXXXX"));
    if (!stage.isValid())
        return systemFailure(files::Failure::Step::MakeFolder, folder, errno ? errno : EACCES);
    const QString stagedMedia = stage.filePath(QStringLiteral("media"));
    if (!media.isEmpty()) {
        if (!QDir().mkdir(stagedMedia))
            return systemFailure(files::Failure::Step::MakeFolder, stagedMedia, errno ? errno : EACCES);
        for (const QString &name : media) {
            const QString target = stagedMedia + u'/' + name;
            if (name.contains(u'/') && !QDir().mkpath(QFileInfo(target).absolutePath()))
                return systemFailure(files::Failure::Step::MakeFolder, QFileInfo(target).absolutePath(),
                                     errno ? errno : EACCES);
            if (files::Outcome<void> written = table.media->write(name, target); !written)
                return written.failure();
        }
    }
    const QString stagedDictionary = stage.filePath(QStringLiteral("dictionary"));
    if (files::Outcome<void> written = files::writeFileAtomic(files::localPath(stagedDictionary), dictionary.bytes());
        !written)
        return failureAt(output, written.failure());

    if (!media.isEmpty())
        if (const int error = moveInPlace(stagedMedia, mediaFolder))
            return systemFailure(files::Failure::Step::Replace, mediaFolder, error);
    if (const int error = moveInPlace(stagedDictionary, output)) {
        // The media go back into the stage, to go with it.
        if (!media.isEmpty())
            (void)moveInPlace(mediaFolder, stagedMedia);
        return systemFailure(files::Failure::Step::Replace, output, error);
    }
    return Done{dictionary.lines(), dictionary.skipped(), int(media.size())};
}

files::Outcome<FileImport::Done> FileImport::importFile(const QString &source, const QString &output,
                                                        const PackageReaders *packages, const ImportChoice &choice,
                                                        const QString &packagesMissing)
{
    files::Outcome<NoteTable> notes = readNotes(source, packages, {}, packagesMissing);
    if (!notes)
        return notes.failure();
    files::Outcome<Done> done = write(*notes, choice, QFileInfo(source).completeBaseName(), output);
    if (!done && done.failure().what == files::Failure::Step::Format)
        return failureAt(source, done.failure());
    return done;
}

} // namespace import
