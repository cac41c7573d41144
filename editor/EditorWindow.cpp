// The dictionary editor window, with its tool bar, word table and mask field.
#include "editor/EditorWindow.h"

#include "app/ProgramRun.h"
#include "desktop/Fonts.h"
#include "desktop/Persistence.h"
#include "desktop/ProgramIcon.h"
#include "editor/DictionaryEditor.h"
#include "editor/WordTablePanel.h"
#include "settings/SettingsTable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

namespace editor {

using app::connectWhileRunning;

// A window of its owner's, with the usual title bar buttons. Under X11 only a
// dialog-type window gets WM_TRANSIENT_FOR, which keeps it above the owner.
constexpr Qt::WindowFlags kWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                         Qt::WindowCloseButtonHint;

EditorWindow::EditorWindow(QWidget *owner, desktop::Dialogs &dialogs, const settings::Settings &programSettings,
                           bool buildNow)
    : QWidget(owner, kWindowFlags), m_dialogs(dialogs), m_settings(programSettings)
{
    // The form, hidden, at its built-in place or where it was left.
    setWindowTitle(QStringLiteral("Редактор словарей"));
    setWindowIcon(desktop::programIcon());
    setFont(desktop::msSansSerif(8));
    hide();
    move(35, 105);
    resize(570, 300);
    desktop::loadPersistence(this, m_settings, settings::kEditorPlace);
    setAcceptDrops(true);
    if (buildNow)
        buildContents();
}

void EditorWindow::buildContents()
{
    if (m_panel)
        return;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The tool bar: flat text buttons that Tab reaches and clicks leave the focus alone.
    m_toolBar = new QToolBar(this);
    m_toolBar->setFont(desktop::msSansSerif(8));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setFocusPolicy(Qt::NoFocus);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    column->addWidget(m_toolBar);

    // The word table panel, with everything inside it.
    m_panel = new WordTablePanel(this, m_dialogs);
    column->addWidget(m_panel, 1);
    WordTablePanel *panel = m_panel;
    DictionaryEditor *files = m_panel->files();
    connect(files, &DictionaryEditor::importRequested, this, &EditorWindow::importRequested);
    connect(files, &DictionaryEditor::quizletImportRequested, this, &EditorWindow::quizletImportRequested);
    connect(files, &DictionaryEditor::exportRequested, this, &EditorWindow::exportRequested);

    // "Открыть" and "Сохранить как": the face opens or saves a whole
    // dictionary, the arrow pops up the menu with the halves.
    m_open = new QAction(QStringLiteral("Открыть"), this);
    m_save = new QAction(QStringLiteral("Сохранить как"), this);
    auto *openButton = new DropDownToolButton(m_toolBar);
    auto *saveButton = new DropDownToolButton(m_toolBar);
    addButton(openButton, m_open);
    addButton(saveButton, m_save);
    connectWhileRunning(m_open, &QAction::triggered, files, [files] { files->openDictionary(); });
    connectWhileRunning(openButton, &DropDownToolButton::arrowClicked, files, [files] { files->showOpenMenu(); });
    connectWhileRunning(m_save, &QAction::triggered, files, [files] { files->saveDictionary(); });
    connectWhileRunning(saveButton, &DropDownToolButton::arrowClicked, files, [files] { files->showSaveMenu(); });
    m_toolBar->addSeparator();

    m_addRow = new QAction(QStringLiteral("Добавить"), this);
    m_deleteRow = new QAction(QStringLiteral("Удалить"), this);
    m_clear = new QAction(QStringLiteral("Очистить"), this);
    for (QAction *a : {m_addRow, m_deleteRow, m_clear})
        addButton(new QToolButton(m_toolBar), a);
    connectWhileRunning(m_addRow, &QAction::triggered, panel, [panel] { panel->addRow(); });
    connectWhileRunning(m_deleteRow, &QAction::triggered, panel, [panel] { panel->deleteSelectedRow(); });
    connectWhileRunning(m_clear, &QAction::triggered, panel, [panel] { panel->clearTable(); });
    m_toolBar->addSeparator();

    m_html = new QAction(QStringLiteral("HTML"), this);
    addButton(new QToolButton(m_toolBar), m_html);
    connectWhileRunning(m_html, &QAction::triggered, panel, [panel] { panel->showTagMenu(); });

    // The keys, anywhere in the window.
    m_plainSave = new QAction(QStringLiteral("Сохранить"), this);
    addAction(m_plainSave);
    connectWhileRunning(m_plainSave, &QAction::triggered, files, [files] { files->save(); });
    const std::pair<QAction *, QList<QKeySequence>> keys[] = {
        {m_open, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {m_save, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {m_plainSave, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {m_addRow, {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_N)}},
    };
    for (const auto &[action, shortcuts] : keys) {
        action->setShortcuts(shortcuts);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    const std::pair<QAction *, const char16_t *> tips[] = {
        {m_open, u"Открыть словарь (Ctrl+O); стрелка — полусловари"},
        {m_save, u"Сохранить словарь в файл (Ctrl+Shift+S); Ctrl+S — в тот же файл; стрелка — полусловари"},
        {m_addRow, u"Добавить строку (Insert, Ctrl+N)"},
        {m_deleteRow, u"Удалить выделенную строку (Delete)"},
        {m_clear, u"Удалить все строки"},
        {m_html, u"Вставить тег HTML в поле, где курсор"},
    };
    for (const auto &[action, tip] : tips)
        toolButton(action)->setToolTip(QString::fromUtf16(tip));
    // The caption is the language's name; a screen reader says what it does.
    toolButton(m_html)->setAccessibleName(QStringLiteral("Вставить тег HTML"));
    connect(files, &DictionaryEditor::stateChanged, this, &EditorWindow::showState);
}

void EditorWindow::showState()
{
    const DictionaryEditor *files = m_panel->files();
    QString title = QStringLiteral("Редактор словарей");
    if (!files->currentPath().isEmpty() || files->isModified())
        title += QStringLiteral(" — ") + files->shownName() + (files->isModified() ? QStringLiteral("*") : QString());
    setWindowTitle(title);
}

bool EditorWindow::settleUnsaved()
{
    if (!m_panel)
        return true; // never opened: nothing typed
    if (m_panel->files()->isModified() && isHidden())
        showEditor(); // the question is about what the window holds
    return m_panel->files()->settleUnsaved();
}

void EditorWindow::addButton(QToolButton *button, QAction *action)
{
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolBar->addWidget(button);
}

QToolButton *EditorWindow::toolButton(QAction *action) const
{
    if (!m_toolBar || !action)
        return nullptr;
    for (QToolButton *b : m_toolBar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        if (b->defaultAction() == action)
            return b;
    return nullptr;
}

EditorWindow::~EditorWindow() { savePlace(); }

void EditorWindow::savePlace() { desktop::savePersistence(this, m_settings, settings::kEditorPlace); }

void EditorWindow::setVisible(bool visible)
{
    if (visible) {
        buildContents();
        keepInFrontOfOwner();
    }
    QWidget::setVisible(visible);
}

void EditorWindow::keepInFrontOfOwner()
{
    // Qt makes a window transient for its owner only when the owner's
    // native window exists as the window's own is made, which is not so
    // when both are made hidden at start; without it the window would be
    // transient for the whole program.
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner)
        return;
    owner->winId();
    winId();
    if (windowHandle()->transientParent() != owner->windowHandle())
        windowHandle()->setTransientParent(owner->windowHandle());
}

void EditorWindow::showEditor()
{
    QWidget *active = QApplication::activeWindow();
    if (active != this)
        m_previous = active;
    show();
    raise();
    activateWindow();
}

void EditorWindow::hideEditor()
{
    hide();
    if (m_previous && m_previous->isVisible())
        m_previous->activateWindow();
    m_previous = nullptr;
}

void EditorWindow::closeEvent(QCloseEvent *e)
{
    // Closing only hides: rows, mask and editing stay for the next showing;
    // unsaved changes are asked about first, and Cancel keeps the window.
    e->ignore();
    if (m_panel && !m_panel->files()->settleUnsaved())
        return;
    hideEditor();
}

} // namespace editor

namespace editor {

void EditorWindow::openFile(const QString &path)
{
    showEditor();
    m_panel->files()->openFile(path);
}

void EditorWindow::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void EditorWindow::dropEvent(QDropEvent *e)
{
    for (const QUrl &u : e->mimeData()->urls())
        if (u.isLocalFile()) {
            e->acceptProposedAction();
            openFile(u.toLocalFile());
            return;
        }
}

} // namespace editor
