// The word table panel of the dictionary editor: mask strip, word table, confirmations, tag menu and the routing of the tool bar.
#include "editor/WordTablePanel.h"

#include "editor/ItemLists.h"
#include "editor/WordTable.h"
#include "editor/MaskStrip.h"
#include "editor/DictionaryEditor.h"
#include "platform/EventGate.h"
#include "platform/Fonts.h"
#include "platform/Services.h"

#include <QCursor>
#include <QMenu>
#include <QVBoxLayout>

namespace editor {

using platform::wire;

WordTablePanel::WordTablePanel(QWidget *parent) : QFrame(parent)
{
    // A raised 1-pixel bevel and a 5-pixel border: children keep 6 pixels all round.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setFont(platform::msSansSerif(8));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(0);

    logic = new DictionaryEditor(this);

    tagMenu = new QMenu(this);
    for (const QString &snippet : tagMenuItems()) {
        QAction *a = tagMenu->addAction(snippet);
        wire(a, &QAction::triggered, logic, [this, snippet] { logic->doInsertText(snippet); });
    }

    table = new WordTable(this);

    wire(table, &WordTable::onTableChanged, logic, [this] { logic->doRenumber(); });
    wire(table, &WordTable::onEditRequest, logic, [this] { logic->doBeginEdit(); });
    wire(table, &WordTable::onEditCancel, logic, [this] { logic->doEndEdit(); });
    logic->TableControl = [this] { return table->listControl(); };
    logic->MaskControl = [this] { return maskPanel->EditControl(); };

    // Last, the mask strip inside its place above the table.
    maskPanel = new MaskStrip(this);
    column->addWidget(maskPanel);
    column->addWidget(table, 1);
    logic->attachControls();
}

WordTablePanel::~WordTablePanel() = default;

QString WordTablePanel::deleteQuestion()
{
    return QStringLiteral("Вы действительно хотите удалить выделенную строку?");
}

QString WordTablePanel::clearQuestion()
{
    return QStringLiteral("Вы действительно хотите очистить таблицу?");
}

bool WordTablePanel::confirm(const QString &text)
{
    return platform::ask(text, QStringLiteral("Заучник"));
}

void WordTablePanel::doToolButton(int position)
{
    switch (position) {
    case 0: logic->doOpen(); break;
    case 1: logic->doSave(); break;
    case 3: table->doAddRow(QString()); break;
    case 4:
        if (confirm(deleteQuestion()))
            table->doDeleteRow(table->selectedRow());
        break;
    case 5:
        if (confirm(clearQuestion()))
            table->doClearRows();
        break;
    case 7: tagMenu->popup(QCursor::pos()); break;
    default: break; // the separators and anything else
    }
}

void WordTablePanel::doToolDropDown(int position)
{
    logic->doFileMenu(position);
}

} // namespace editor
