// The steps of an import and an export as the user goes through them: the import's window, where the new file goes, and what became of it.
#include "transfer/ImportFlow.h"

#include "desktop/Dialogs.h"
#include "files/FailureText.h"
#include "files/FileReading.h"
#include "files/LocalPath.h"
#include "import/FileExport.h"
#include "import/PackageReaders.h"
#include "import/QuizletText.h"

#include <QFileInfo>
#include <QTextDocumentFragment>

namespace transfer {

namespace {

const QString kTitle = QStringLiteral("Заучник");
constexpr int kPreviewRows = 20;

files::Failure named(files::Failure f, const QString &path)
{
    if (f.path.empty())
        f.path = files::localPath(path);
    return f;
}

import::CsvOptions csvOptions(const desktop::TextLayout &layout)
{
    import::CsvOptions o;
    o.separator = layout.separator;
    o.encoding = layout.utf8 ? files::TextEncoding::Utf8 : files::TextEncoding::Cp1251;
    o.header = layout.header;
    return o;
}

} // namespace

ImportFlow::ImportFlow(desktop::Dialogs &dialogs, files::ModuleLoader &packages, QString dictionariesFolder)
    : m_dialogs(dialogs), m_packages(packages), m_dictionariesFolder(std::move(dictionariesFolder))
{
}

QString ImportFlow::importFilter()
{
    return QStringLiteral(
        "Файлы других программ(*.apkg;*.colpkg;*.csv;*.tsv;*.txt;*.kvtml;*.cards)|*.apkg;*.colpkg;*.csv;*.tsv;*.txt;"
        "*.kvtml;*.cards|Пакеты Anki(*.apkg;*.colpkg)|*.apkg;*.colpkg|Таблицы CSV и TSV(*.csv;*.tsv;*.txt)|*.csv;"
        "*.tsv;*.txt|Словари KWordQuiz и Parley(*.kvtml)|*.kvtml|Карточки Mnemosyne(*.cards)|*.cards|"
        "Все файлы|*.*");
}

desktop::ImportPreview ImportFlow::previewOf(const import::NoteTable &table)
{
    desktop::ImportPreview p;
    p.fieldNames = table.fieldNames;
    p.notes = int(table.notes.size());
    for (const import::Note &note : table.notes) {
        if (p.rows.size() == kPreviewRows)
            break;
        QStringList row;
        for (const QString &field : note.fields)
            row << (table.html ? QTextDocumentFragment::fromHtml(field).toPlainText() : field);
        p.rows << row;
    }
    p.decks = import::FileImport::decksOf(table);
    p.tags = import::FileImport::tagsOf(table);
    // Fields named as word and translation are offered for them, else the first two.
    auto named = [&](std::initializer_list<const char16_t *> names, int otherwise) {
        for (qsizetype i = 0; i < table.fieldNames.size(); ++i)
            for (const char16_t *name : names)
                if (table.fieldNames.at(i).trimmed().compare(QString::fromUtf16(name), Qt::CaseInsensitive) == 0)
                    return int(i);
        return otherwise;
    };
    p.word = named({u"Слово", u"Word", u"Term", u"Термин", u"Front", u"Вопрос"}, 0);
    p.translation = named({u"Перевод", u"Translation", u"Definition", u"Определение", u"Meaning", u"Back", u"Ответ"},
                          p.word == 1 ? 0 : 1);
    return p;
}

const import::PackageReaders *ImportFlow::packages(QString *missing)
{
    return m_packages.module<import::PackageReaders>(import::kImportEntryPoint, missing);
}

QString ImportFlow::importFile(QString source, QWidget *owner)
{
    if (source.isEmpty()) {
        desktop::FileDialogRequest r;
        r.title = QStringLiteral("Импорт словаря из другой программы");
        r.filter = importFilter();
        r.mustExist = true;
        r.owner = owner;
        source = m_dialogs.openFile(r);
        if (source.isEmpty())
            return {};
    }
    const import::Format format = import::FileImport::formatOf(source);
    desktop::ImportRequest request;
    request.fileName = QFileInfo(source).fileName();
    request.owner = owner;
    files::Outcome<import::NoteTable> notes = files::Failure{};
    // Spreadsheet text is read anew when the user changes how.
    std::string bytes;
    auto readAs = [&bytes](const desktop::TextLayout &layout) {
        return import::CsvReader::read(bytes, csvOptions(layout));
    };
    if (format == import::Format::Csv) {
        files::Outcome<std::string> read = files::readFile(files::localPath(source));
        if (!read) {
            m_dialogs.tell(files::importFailedText(named(read.failure(), source)), kTitle, desktop::MsgIcon::Error, owner);
            return {};
        }
        bytes = std::move(*read);
        const import::CsvGuess guess = import::CsvReader::guess(bytes);
        request.layout = desktop::TextLayout{guess.separator, guess.encoding == files::TextEncoding::Utf8, guess.header};
        notes = readAs(*request.layout);
        request.reread = [&](const desktop::TextLayout &layout) {
            const files::Outcome<import::NoteTable> again = readAs(layout);
            desktop::ImportPreview p;
            if (again)
                p = previewOf(*again);
            else
                p.problem = files::importFailedText(named(again.failure(), source));
            return p;
        };
    } else {
        QString missing;
        notes = import::FileImport::readNotes(source, import::FileImport::isPackage(format) ? packages(&missing) : nullptr,
                                              {}, missing);
    }
    if (notes)
        request.preview = previewOf(*notes);
    else if (request.layout)
        request.preview.problem = files::importFailedText(named(notes.failure(), source));
    else {
        m_dialogs.tell(files::importFailedText(named(notes.failure(), source)), kTitle, desktop::MsgIcon::Error, owner);
        return {};
    }

    const std::optional<desktop::ImportAnswer> answer = m_dialogs.chooseImport(request);
    if (!answer)
        return {};
    if (answer->layout) {
        notes = readAs(*answer->layout);
        if (!notes) {
            m_dialogs.tell(files::importFailedText(named(notes.failure(), source)), kTitle, desktop::MsgIcon::Error,
                           owner);
            return {};
        }
    }
    const QString output = askOutput(QFileInfo(source).completeBaseName(), owner);
    if (output.isEmpty())
        return {};
    return write(*notes, {{answer->word, answer->translation}, answer->deck, answer->tag}, source, output);
}

QString ImportFlow::importFromQuizlet(QWidget *owner)
{
    const std::optional<desktop::QuizletAnswer> answer = m_dialogs.pasteQuizlet(owner);
    if (!answer)
        return {};
    const files::Outcome<import::NoteTable> notes =
        import::QuizletText::read(answer->text.toStdString(), {answer->term, answer->row});
    if (!notes) {
        m_dialogs.tell(QStringLiteral("Текст из Quizlet не импортирован: %1.").arg(notes.failure().text), kTitle,
                       desktop::MsgIcon::Error, owner);
        return {};
    }
    const QString output = askOutput(QStringLiteral("Quizlet"), owner);
    if (output.isEmpty())
        return {};
    return write(*notes, {}, QStringLiteral("Quizlet"), output);
}

QString ImportFlow::askOutput(const QString &baseName, QWidget *owner)
{
    desktop::FileDialogRequest r;
    r.title = QStringLiteral("Куда сохранить новый словарь");
    r.filter = QStringLiteral("Документы HTML(*.html;*.htm)|*.html;*.htm");
    r.startFolder = m_dictionariesFolder;
    r.fileName = baseName + QStringLiteral(".html");
    r.defaultExtension = QStringLiteral("html");
    r.owner = owner;
    return m_dialogs.saveFile(r);
}

QString ImportFlow::write(const import::NoteTable &table, const import::ImportChoice &choice, const QString &source,
                          const QString &output)
{
    const QString title = QFileInfo(source).completeBaseName();
    const files::Outcome<import::FileImport::Done> done = import::FileImport::write(table, choice, title, output);
    if (!done) {
        m_dialogs.tell(files::importFailedText(named(done.failure(), source)), kTitle, desktop::MsgIcon::Error);
        return {};
    }
    return output;
}

bool ImportFlow::exportDictionary(const QString &dictionary, const QString &progress, QWidget *owner)
{
    desktop::FileDialogRequest r;
    r.title = QStringLiteral("Экспорт словаря для другой программы");
    r.filter = QStringLiteral("Таблица CSV(*.csv)|*.csv|Пакет Anki(*.apkg)|*.apkg");
    r.startFolder = QFileInfo(dictionary).absolutePath();
    r.fileName = QFileInfo(dictionary).completeBaseName() + QStringLiteral(".csv");
    r.owner = owner;
    const QString output = m_dialogs.saveFile(r);
    if (output.isEmpty())
        return false;
    QString missing;
    const import::PackageReaders *writers = import::FileExport::needsPackages(output) ? packages(&missing) : nullptr;
    const files::Outcome<int> done = import::FileExport::exportFile(dictionary, output, writers, progress, missing);
    if (!done) {
        m_dialogs.tell(files::exportFailedText(done.failure()), kTitle, desktop::MsgIcon::Error, owner);
        return false;
    }
    m_dialogs.tell(QStringLiteral("Словарь выгружен в «%1»: строк — %2.").arg(output).arg(*done), kTitle,
                   desktop::MsgIcon::Information, owner);
    return true;
}

} // namespace transfer
