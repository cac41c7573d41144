// The dictionary editor's file work: the open and save menus, whole dictionaries and halves opened into the word table and saved from it.
#include "editor/DictionaryEditor.h"

#include "desktop/Dialogs.h"
#include "files/AtomicWrite.h"
#include "files/FailureText.h"
#include "files/FileReading.h"
#include "files/LocalPath.h"
#include "import/FileImport.h"
#include "import/WordLineAdvice.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

namespace editor {

namespace {

const QString kTitle = QStringLiteral("Заучник");

} // namespace

DictionaryEditor::DictionaryEditor(WordTableModel *rows, QLineEdit *maskField, QWidget *owner,
                                   desktop::Dialogs &dialogs)
    : QObject(owner), m_rows(rows), m_maskField(maskField), m_owner(owner), m_dialogs(dialogs)
{
    m_openMenu = makeFileMenu([this] { openDictionary(); }, [this] { openWordsHalf(); },
                              [this] { openTranslationsHalf(); });
    m_saveMenu = makeFileMenu([this] { saveDictionary(); }, [this] { saveWordsHalf(); },
                              [this] { saveTranslationsHalf(); });
    // Other programs' files: taken in as a new dictionary, written out for them.
    m_openMenu->addSeparator();
    connect(m_openMenu->addAction(QStringLiteral("Импорт из другой программы…")), &QAction::triggered, this,
            [this] { emit importRequested(QString()); });
    connect(m_openMenu->addAction(QStringLiteral("Импорт из Quizlet…")), &QAction::triggered, this,
            &DictionaryEditor::quizletImportRequested);
    m_saveMenu->addSeparator();
    connect(m_saveMenu->addAction(QStringLiteral("Экспорт для другой программы…")), &QAction::triggered, this,
            &DictionaryEditor::exportDictionary);
    // Any change of the rows or the mask is a change to save (the numbers
    // the table renumbers are not).
    connect(m_rows, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        if (from.column() != ColNumber || to.column() != ColNumber)
            markModified();
    });
    connect(m_rows, &QAbstractItemModel::rowsInserted, this, &DictionaryEditor::markModified);
    connect(m_rows, &QAbstractItemModel::rowsRemoved, this, &DictionaryEditor::markModified);
    connect(m_rows, &QAbstractItemModel::modelReset, this, &DictionaryEditor::markModified);
    connect(m_maskField, &QLineEdit::textChanged, this, &DictionaryEditor::markModified);
}

DictionaryEditor::~DictionaryEditor()
{
    delete m_openMenu;
    delete m_saveMenu;
}

QString DictionaryEditor::fileFilter()
{
    return QStringLiteral("Файлы HTML(*.html;*.htm)|*.html;*.htm|Текстовые файлы(*.txt)|*.txt|Все файлы|*.*");
}

// Three items, "Словарь" (the default, drawn bold) and the two halves.
QMenu *DictionaryEditor::makeFileMenu(const std::function<void()> &dictionary, const std::function<void()> &words,
                                      const std::function<void()> &translations)
{
    auto *menu = new QMenu(m_owner);
    QAction *whole = menu->addAction(QStringLiteral("Словарь"));
    QFont bold = whole->font();
    bold.setBold(true);
    whole->setFont(bold);
    menu->setDefaultAction(whole);
    connect(whole, &QAction::triggered, this, dictionary);
    connect(menu->addAction(QStringLiteral("Полусловарь слов")), &QAction::triggered, this, words);
    connect(menu->addAction(QStringLiteral("Полусловарь переводов")), &QAction::triggered, this, translations);
    return menu;
}

void DictionaryEditor::showOpenMenu() { m_openMenu->popup(QCursor::pos()); }

void DictionaryEditor::showSaveMenu() { m_saveMenu->popup(QCursor::pos()); }

QString DictionaryEditor::askFile(const QString &title, bool save)
{
    desktop::FileDialogRequest r;
    r.title = title;
    r.filter = fileFilter();
    r.filterIndex = 1;
    r.mustExist = true;
    r.overwritePrompt = true;
    r.owner = QApplication::activeWindow();
    if (!r.owner)
        r.owner = m_owner->window();
    return save ? m_dialogs.saveFile(r) : m_dialogs.openFile(r);
}

bool DictionaryEditor::writeFile(const QString &path, std::string_view bytes)
{
    const files::Outcome<void> written = files::writeFileAtomic(files::localPath(path), bytes);
    if (!written)
        m_dialogs.tell(files::saveFailedText(written.failure()), kTitle, desktop::MsgIcon::Error);
    return bool(written);
}

// ---- what is saved and what is not ----

void DictionaryEditor::markModified()
{
    if (!m_modified)
        setState(m_path, true);
}

void DictionaryEditor::setState(const QString &path, bool modified)
{
    m_path = path;
    m_modified = modified;
    emit stateChanged();
}

QString DictionaryEditor::shownName() const
{
    return m_path.isEmpty() ? QStringLiteral("новый словарь") : QFileInfo(m_path).fileName();
}

bool DictionaryEditor::settleUnsaved()
{
    if (!m_modified)
        return true;
    switch (askToSave(QStringLiteral("Сохранить изменения в «%1»?").arg(shownName()))) {
    case desktop::MsgResult::Yes: return save();
    case desktop::MsgResult::No: setState(m_path, false); return true;
    default: return false;
    }
}

desktop::MsgResult DictionaryEditor::askToSave(const QString &question)
{
    desktop::MessageRequest r;
    r.text = question;
    r.title = QStringLiteral("Редактор словарей");
    r.icon = desktop::MsgIcon::Question;
    r.buttons = desktop::MsgButtons::YesNoCancel;
    r.defaultButton = desktop::MsgResult::Yes;
    return m_dialogs.message(r);
}

// ---- whole dictionaries ----

bool DictionaryEditor::maskAccepted(const QString &mask)
{
    return mask.isEmpty() || dictionary::maskComplete(mask) ||
           m_dialogs.ask(QStringLiteral("В маске не обнаружены один или несколько из следующих символов: "
                                        "<табуляция>, %w, %t! Всё равно сохранить?"),
                         QStringLiteral("Ошибка маски"), desktop::MsgIcon::Warning, desktop::MsgResult::Yes);
}

bool DictionaryEditor::saveTo(const QString &path)
{
    const QString mask = m_maskField->text();
    // Letters Windows-1251 has not make the whole table UTF-8, the mask's too.
    m_rows->makeRoomFor(mask);
    if (!writeFile(path, dictionary::dictionaryText(m_rows->rows(), m_rows->maskBytes(mask), m_rows->format())))
        return false;
    setState(path, false);
    return true;
}

bool DictionaryEditor::saveDictionary()
{
    if (!maskAccepted(m_maskField->text()))
        return false;
    const QString path = askFile(QStringLiteral("Сохранение словаря"), true);
    return !path.isEmpty() && saveTo(path);
}

bool DictionaryEditor::save()
{
    if (m_path.isEmpty())
        return saveDictionary();
    return maskAccepted(m_maskField->text()) && saveTo(m_path);
}

void DictionaryEditor::openDictionary()
{
    if (!settleUnsaved())
        return;
    const QString path = askFile(QStringLiteral("Открытие словаря"), false);
    if (path.isEmpty())
        return;
    if (import::FileImport::isForeign(path)) {
        emit importRequested(path);
        return;
    }
    load(path);
}

void DictionaryEditor::openFile(const QString &path)
{
    if (import::FileImport::isForeign(path)) {
        emit importRequested(path);
        return;
    }
    if (settleUnsaved())
        load(path);
}

void DictionaryEditor::exportDictionary()
{
    // What goes out is the file; changes not in it yet are asked about, and
    // kept in the table (still unsaved) when the file goes out without them.
    if (m_path.isEmpty()) {
        if (!save())
            return;
    } else if (m_modified) {
        switch (askToSave(QStringLiteral("Выгружается файл «%1». Сохранить в нём изменения перед экспортом?")
                              .arg(shownName()))) {
        case desktop::MsgResult::Yes:
            if (!save())
                return;
            break;
        case desktop::MsgResult::No: break;
        default: return;
        }
    }
    emit exportRequested(m_path);
}

void DictionaryEditor::load(const QString &path)
{
    // Read into memory that is not cleared first (the rows copy their text
    // out of it), as the lesson's loader reads.
    // A file that cannot be read changes nothing, and the user hears why.
    const files::Outcome<files::FileBytes> read = files::readFileBytes(files::localPath(path));
    if (!read) {
        m_dialogs.tell(QStringLiteral("Файл «%1» не открыт: %2; таблица не изменена.")
                           .arg(path, files::describe(read.failure())),
                       kTitle, desktop::MsgIcon::Warning);
        return;
    }
    files::FileBytes bytes = *read;
    dictionary::OpenedDictionary d;
    if (!dictionary::openDictionary(bytes.view(), d)) {
        // No word line: the table and the mask stay as they were, and the user hears why.
        m_dialogs.tell(QStringLiteral("В файле «%1» нет ни одной строки словаря; таблица не изменена.\n\n")
                               .arg(path) +
                           import::WordLineAdvice::forFile(bytes.view()),
                       kTitle, desktop::MsgIcon::Warning);
        return;
    }
    bytes = files::FileBytes();
    if (d.hasMask)
        m_maskField->setText(files::decode(d.mask, d.format.encoding));
    m_rows->setRows(std::move(d.rows), d.format);
    m_rows->renumber();
    setState(path, false);
}

// ---- halves ----

void DictionaryEditor::openWordsHalf() { openHalf(ColWord); }
void DictionaryEditor::openTranslationsHalf() { openHalf(ColTranslation); }
void DictionaryEditor::saveWordsHalf() { saveHalf(ColWord); }
void DictionaryEditor::saveTranslationsHalf() { saveHalf(ColTranslation); }

void DictionaryEditor::saveHalf(Column column)
{
    const QString path = askFile(column == ColWord ? QStringLiteral("Сохранение полусловаря слов")
                                                   : QStringLiteral("Сохранение полусловаря переводов"),
                                 true);
    if (path.isEmpty())
        return;
    writeFile(path, dictionary::halfText(m_rows->rows(), halfOf(column), m_rows->format()));
}

void DictionaryEditor::openHalf(Column column)
{
    const QString path = askFile(column == ColWord ? QStringLiteral("Открытие полусловаря слов")
                                                   : QStringLiteral("Открытие полусловаря переводов"),
                                 false);
    if (path.isEmpty())
        return;
    // Unreadable joins as a half without lines, as an empty file does.
    const std::string bytes = files::readFile(files::localPath(path)).valueOr(std::string());
    m_rows->joinHalf(dictionary::readHalf(bytes), column);
    m_rows->renumber();
}

} // namespace editor
