// The word table panel of the dictionary editor: mask strip, word table, file work, confirmations and the tag menu.
#include "editor/WordTablePanel.h"

#include "app/ProgramRun.h"
#include "desktop/Dialogs.h"
#include "desktop/Fonts.h"
#include "editor/DictionaryEditor.h"
#include "editor/ItemLists.h"
#include "editor/MaskStrip.h"
#include "editor/WordTable.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace editor {

using app::connectWhileRunning;

WordTablePanel::WordTablePanel(QWidget *parent, desktop::Dialogs &dialogs) : QFrame(parent), m_dialogs(dialogs)
{
    // A raised 1-pixel bevel and a 5-pixel border: children keep 6 pixels all round.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setFont(desktop::msSansSerif(8));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(0);

    // The table before the mask strip: Tab runs from the table to the mask
    // field, then through the edit boxes back to the table.
    m_table = new WordTable(this);
    // The field the focus was in, for the tag menu reached from the tool bar;
    // the table itself taking the focus leaves none.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || !isAncestorOf(now))
            return;
        auto *field = qobject_cast<QLineEdit *>(now);
        const bool ours =
            field && (field == m_table->wordEditor() || field == m_table->translationEditor() ||
                      (m_maskStrip && field == m_maskStrip->maskField()));
        m_lastField = ours ? field : nullptr;
    });
    m_table->setAccessibleName(QStringLiteral("Строки словаря"));
    m_maskStrip = new MaskStrip(this);
    m_table->setEditorsTabAfter(m_maskStrip->maskField());
    column->addWidget(m_maskStrip);
    column->addWidget(m_table, 1);

    m_files = new DictionaryEditor(m_table->rows(), m_maskStrip->maskField(), this, dialogs);
    connect(m_table, &WordTable::rowsChanged, m_table->rows(), &WordTableModel::renumber);
    connect(m_table, &WordTable::deleteRequested, this, &WordTablePanel::deleteSelectedRow);

    // One item per snippet; "&" stands for itself, not for a shortcut letter.
    m_tagMenu = new QMenu(this);
    for (const QString &snippet : tagMenuItems()) {
        QAction *a = m_tagMenu->addAction(QString(snippet).replace(u'&', QStringLiteral("&&")));
        connectWhileRunning(a, &QAction::triggered, this, [this, snippet] { insertText(snippet); });
    }
}

// The children go after this; the focus moving away from one of them is no
// longer followed.
WordTablePanel::~WordTablePanel() { disconnect(m_focusWatch); }

QString WordTablePanel::deleteQuestion()
{
    return QStringLiteral("Вы действительно хотите удалить выделенную строку?");
}

QString WordTablePanel::clearQuestion() { return QStringLiteral("Вы действительно хотите очистить таблицу?"); }

bool WordTablePanel::confirm(const QString &text) { return m_dialogs.ask(text, QStringLiteral("Заучник")); }

void WordTablePanel::addRow() { m_table->addRow(); }

void WordTablePanel::deleteSelectedRow()
{
    if (confirm(deleteQuestion()))
        m_table->deleteRow(m_table->selectedRow());
}

void WordTablePanel::clearTable()
{
    if (confirm(clearQuestion()))
        m_table->clearRows();
}

void WordTablePanel::showTagMenu() { m_tagMenu->popup(QCursor::pos()); }

void WordTablePanel::insertText(const QString &text)
{
    // The field with the focus; when the keyboard went on to the tool bar,
    // the field it came from, while it is still open.
    QWidget *focused = window()->focusWidget();
    QLineEdit *target = nullptr;
    for (QLineEdit *e : {m_table->wordEditor(), m_table->translationEditor(), m_maskStrip->maskField()})
        if (e && !e->isHidden() && (focused == e || (!target && e == m_lastField)))
            target = e;
    if (!target)
        return;
    target->setFocus(Qt::OtherFocusReason);
    // Inserted as if typed, so the field's own undo takes it back. Moving
    // the caret closes the field's current undo step: Ctrl+Z takes back the
    // tag alone, not the letters typed just before it.
    const int p = target->hasSelectedText() ? target->selectionStart() : target->cursorPosition();
    target->deselect();
    target->setCursorPosition(p == 0 ? int(target->text().size()) : 0);
    target->setCursorPosition(p);
    target->insert(text);
}

} // namespace editor
