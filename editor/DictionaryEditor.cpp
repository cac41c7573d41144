// The dictionary editor's own logic: file menus, open and save of dictionaries and halves, row numbers, and the controls laid over the word table.
#include "editor/DictionaryEditor.h"

#include "editor/WordTable.h"
#include "platform/Services.h"
#include "platform/TextLines.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>

namespace editor {


namespace {

const QString kTitle = QStringLiteral("Заучник");

// Says in Russian what went wrong, from the reason the atomic writer gives.
QString saveFailureText(const QString &path, const std::string &error)
{
    static const struct {
        const char *prefix;
        const char *text;
    } known[] = {
        {"the path is a folder", "по этому пути находится папка"},
        {"the file is read-only", "файл доступен только для чтения"},
        {"cannot create a file in the folder", "в папке нельзя создать файл"},
        {"cannot write", "ошибка записи"},
        {"cannot replace the file", "файл нельзя заменить"},
    };
    QString reason = QString::fromLocal8Bit(error.data(), qsizetype(error.size()));
    for (const auto &k : known) {
        const std::string_view p = k.prefix;
        if (std::string_view(error).substr(0, p.size()) == p) {
            reason = QString::fromUtf8(k.text) + QString::fromLocal8Bit(error.data() + p.size(),
                                                                       qsizetype(error.size() - p.size()));
            break;
        }
    }
    return QStringLiteral("Не удалось сохранить файл\n%1\n\nПричина: %2.\nФайл на диске не изменён.").arg(path, reason);
}

// The flat 13 x 13 check box laid over the mask column: a thin frame and a tick.
class MaskBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QPalette &pal = palette();
        p.fillRect(rect(), pal.color(QPalette::Base));
        p.setPen(pal.color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (isChecked()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(pal.color(QPalette::Text), 1.6));
            const QPointF tick[] = {{3.0, 6.5}, {5.5, 9.0}, {10.0, 3.5}};
            p.drawPolyline(tick, 3);
        }
    }
};

std::string localPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

DictionaryEditor::DictionaryEditor(QWidget *panel) : QObject(panel)
{
    openMenu = makeFileMenu(panel, 0);
    saveMenu = makeFileMenu(panel, 1);
}

DictionaryEditor::~DictionaryEditor()
{
    delete openMenu;
    delete saveMenu;
}

QString DictionaryEditor::fileFilter()
{
    return QStringLiteral("Файлы HTML(*.html;*.htm)|*.html;*.htm|Текстовые файлы(*.txt)|*.txt|Все файлы|*.*");
}

QMenu *DictionaryEditor::makeFileMenu(QWidget *owner, int which)
{
    auto *menu = new QMenu(owner);
    const QString items[] = {QStringLiteral("Словарь"), QStringLiteral("Полусловарь слов"),
                             QStringLiteral("Полусловарь переводов")};
    for (int i = 0; i < 3; ++i) {
        QAction *a = menu->addAction(items[i]);
        if (i == 0) {
            QFont f = a->font();
            f.setBold(true);
            a->setFont(f);
            menu->setDefaultAction(a);
        }
        connect(a, &QAction::triggered, this, [this, which, i] { onFileMenuItem(which, i); });
    }
    return menu;
}

void DictionaryEditor::attachControls()
{
    if (m_attached)
        return; // the set-up runs once
    m_attached = true;

    table = TableControl ? TableControl() : nullptr;
    if (table)
        table->paintHook = [this] { layoutOverlay(); };

    maskField = MaskControl ? MaskControl() : nullptr;
    if (maskField)
        maskField->installEventFilter(this);

    if (table) {
        for (QLineEdit **box : {&wordBox, &translationBox}) {
            auto *e = new QLineEdit(table->viewport());
            e->setFrame(false);
            e->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(dark); padding: 0px; }"));
            e->setFixedHeight(table->rowPixelHeight() + 1);
            e->hide();
            connect(e, &QLineEdit::textChanged, this, [this, e] { onEditChange(e); });
            e->installEventFilter(this);
            *box = e;
        }
    }
}

// ---- file menus and dialogs ----

void DictionaryEditor::doFileMenu(int which)
{
    (which == 0 ? openMenu : saveMenu)->popup(QCursor::pos());
}

void DictionaryEditor::onFileMenuItem(int menu, int item)
{
    const bool open = menu == 0;
    switch (item) {
    case 0: open ? openDictionary() : saveDictionary(); break;
    case 1: open ? openHalf(ColWord) : saveHalf(ColWord); break;
    case 2: open ? openHalf(ColTranslation) : saveHalf(ColTranslation); break;
    default: break;
    }
}

QString DictionaryEditor::askFile(const QString &title, bool save)
{
    platform::FileDialogRequest r;
    r.title = title;
    r.filter = fileFilter();
    r.filterIndex = 1;
    r.mustExist = true;
    r.overwritePrompt = true;
    r.owner = QApplication::activeWindow();
    if (!r.owner && table)
        r.owner = table->window();
    return save ? platform::dialogs().saveFile(r) : platform::dialogs().openFile(r);
}

bool DictionaryEditor::writeFile(const QString &path, std::string_view bytes)
{
    std::string error;
    if (platform::writeFileAtomic(localPath(path), bytes, &error))
        return true;
    platform::tell(saveFailureText(path, error), kTitle, platform::MsgIcon::Error);
    return false;
}

void DictionaryEditor::doOpen() { openDictionary(); }
void DictionaryEditor::doSave() { saveDictionary(); }

void DictionaryEditor::doRenumber()
{
    if (table)
        table->rows()->renumber();
}

// ---- whole dictionaries ----

void DictionaryEditor::saveDictionary()
{
    if (!table)
        return;
    const QString mask = maskField ? maskField->text() : QString();
    if (!mask.isEmpty() && !dictionary::maskComplete(mask)) {
        if (!platform::ask(QStringLiteral("В маске не обнаружены один или несколько из следующих символов: "
                                          "<табуляция>, %w, %t! Всё равно сохранить?"),
                           QStringLiteral("Ошибка маски"), platform::MsgIcon::Warning, platform::MsgResult::Yes))
            return;
    }
    const QString path = askFile(QStringLiteral("Сохранение словаря"), true);
    if (path.isEmpty())
        return;
    const WordTableModel &rows = *table->rows();
    writeFile(path, dictionary::dictionaryText(rows.rows(), rows.maskBytes(mask), rows.format()));
}

void DictionaryEditor::openDictionary()
{
    if (!table)
        return;
    const QString path = askFile(QStringLiteral("Открытие словаря"), false);
    if (path.isEmpty())
        return;
    std::string bytes;
    platform::readFile(localPath(path), bytes); // unreadable: no lines
    dictionary::OpenedDictionary d;
    if (!dictionary::openDictionary(bytes, d))
        return; // no word line: the table and the mask stay as they were
    bytes = std::string();
    if (d.hasMask && maskField)
        maskField->setText(platform::decode(d.mask, d.format.encoding));
    table->rows()->setRows(std::move(d.rows), d.format);
    doRenumber();
}

// ---- halves ----

void DictionaryEditor::saveHalf(Column column)
{
    if (!table)
        return;
    const QString path = askFile(column == ColWord ? QStringLiteral("Сохранение полусловаря слов")
                                                           : QStringLiteral("Сохранение полусловаря переводов"),
                                 true);
    if (path.isEmpty())
        return;
    const WordTableModel &rows = *table->rows();
    writeFile(path, dictionary::halfText(rows.rows(), halfOf(column), rows.format()));
}

void DictionaryEditor::openHalf(Column column)
{
    if (!table)
        return;
    const QString path = askFile(column == ColWord ? QStringLiteral("Открытие полусловаря слов")
                                                           : QStringLiteral("Открытие полусловаря переводов"),
                                 false);
    if (path.isEmpty())
        return;
    std::string bytes;
    platform::readFile(localPath(path), bytes); // unreadable: no lines
    table->rows()->joinHalf(dictionary::readHalf(bytes), column);
    doRenumber();
}

// ---- the overlay ----

int DictionaryEditor::maskBoxLeft() const
{
    return table->columnWidth(0) + table->columnWidth(1) / 2 - 7;
}

void DictionaryEditor::addMaskBox()
{
    const QRect bounds = table->rowBounds(table->topIndex() + int(maskBoxes.size()));
    QCheckBox *box = new MaskBox(table->viewport());
    maskBoxes.append(box);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedSize(13, 13);
    box->move(maskBoxLeft(), bounds.top());
    box->show();
    // The flag is written the moment the box toggles: the button repaints
    // (and with it the table under it) before it reports the click.
    connect(box, &QCheckBox::toggled, this, [this, box] { onMaskBoxClick(box); });
}

void DictionaryEditor::layoutOverlay()
{
    if (!table)
        return;
    // While it runs, the paints its own changes cause do not run it again.
    auto hook = std::move(table->paintHook);
    table->paintHook = nullptr;

    const int rows = table->rows()->size();
    const int perPage = table->countPerPage();
    const int want = std::min(rows, perPage);
    while (maskBoxes.size() > want) {
        QCheckBox *last = maskBoxes.takeLast();
        last->hide();
        last->deleteLater(); // not while the table is painting its children
    }
    while (maskBoxes.size() < want)
        addMaskBox();

    const int marker = table->columnWidth(1) * table->columnWidth(0);
    if (marker != widthMarker) {
        const int left = maskBoxLeft();
        for (QCheckBox *b : std::as_const(maskBoxes))
            b->move(left, b->y());
        widthMarker = marker;
    }

    const int top = table->topIndex();
    for (int k = 0; k < maskBoxes.size(); ++k) {
        const QSignalBlocker quiet(maskBoxes[k]); // not a click
        maskBoxes[k]->setChecked(table->rows()->flag(top + k));
    }

    const QRect bounds = table->rowBounds(editRow);
    if (bounds != editRowRect) {
        editRowRect = bounds;
        placeEditBoxes(bounds);
    }

    table->paintHook = std::move(hook);
}

void DictionaryEditor::onMaskBoxClick(QCheckBox *box)
{
    const int k = int(maskBoxes.indexOf(box));
    if (k < 0 || !table)
        return;
    table->rows()->setFlag(table->topIndex() + k, box->isChecked());
}

void DictionaryEditor::placeEditBoxes(const QRect &bounds)
{
    if (!wordBox)
        return;
    const int w0 = table->columnWidth(0), w1 = table->columnWidth(1);
    const int w2 = table->columnWidth(2), w3 = table->columnWidth(3);
    wordBox->setGeometry(w0 + w1, bounds.top() - 1, w2, wordBox->height());
    translationBox->setGeometry(w0 + w1 + w2, bounds.top() - 1, w3, translationBox->height());
}

void DictionaryEditor::doBeginEdit()
{
    if (!table || !wordBox)
        return;
    editRow = table->selectedRow();
    placeEditBoxes(table->rowBounds(editRow));
    const WordTableModel &rows = *table->rows();
    m_filling = true; // the cells already hold these texts
    wordBox->setText(rows.cellText(editRow, ColWord));
    translationBox->setText(rows.cellText(editRow, ColTranslation));
    m_filling = false;
    wordBox->show();
    translationBox->show();

    const int x = table->viewport()->mapFromGlobal(QCursor::pos()).x();
    const int w0 = table->columnWidth(0), w1 = table->columnWidth(1), w2 = table->columnWidth(2);
    if (x >= w0 + w1 && x < w0 + w1 + w2)
        wordBox->setFocus(Qt::MouseFocusReason);
    else if (x >= w0 + w1 + w2)
        translationBox->setFocus(Qt::MouseFocusReason);
}

void DictionaryEditor::doEndEdit()
{
    if (!wordBox)
        return;
    QWidget *focused = table->window()->focusWidget();
    wordBox->hide();
    translationBox->hide();
    // The keyboard goes back to the table rather than staying on a hidden box.
    if (focused == wordBox || focused == translationBox)
        table->setFocus(Qt::OtherFocusReason);
}

void DictionaryEditor::onEditChange(QLineEdit *box)
{
    if (m_filling || !table)
        return;
    table->rows()->setCellText(editRow, box == wordBox ? ColWord : ColTranslation, box->text());
}

void DictionaryEditor::doInsertText(const QString &text)
{
    if (!table)
        return;
    // The focused control of the editor window; the tool bar and the menus
    // never take it.
    QWidget *focused = table->window()->focusWidget();
    QLineEdit *target = nullptr;
    for (QLineEdit *e : {wordBox, translationBox, maskField})
        if (e && focused == e && !e->isHidden()) {
            target = e;
            break;
        }
    if (!target)
        return;
    const int p = target->hasSelectedText() ? target->selectionStart() : target->cursorPosition();
    QString t = target->text();
    t.insert(p, text);
    target->setText(t);
    target->setCursorPosition(p + int(text.size()));
}

bool DictionaryEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    if (watched == maskField) {
        // A TAB typed into the mask goes into the text, replacing the selection.
        if (k->key() == Qt::Key_Tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            maskField->insert(QStringLiteral("\t"));
            return true;
        }
        return false;
    }
    if (watched == wordBox || watched == translationBox) {
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            doEndEdit();
            return true; // the table behind must not take it as a new edit request
        default:
            return false;
        }
    }
    return false;
}

} // namespace editor
