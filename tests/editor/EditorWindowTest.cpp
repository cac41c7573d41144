// The dictionary editor through its real widgets: tool bar, confirmations, tag menu, overlay, in-place editing and files.
#include "support/Text.h"
#include "app/MainWindow.h"
#include "editor/WordTable.h"
#include "editor/EditorWindow.h"
#include "editor/WordTablePanel.h"
#include "editor/MaskStrip.h"
#include "editor/DictionaryEditor.h"
#include "dictionary/Dictionary.h"
#include "platform/Codec.h"
#include "platform/IniFile.h"
#include "support/Doubles.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using editor::ColMask;
using editor::ColNumber;
using editor::ColTranslation;
using editor::ColWord;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using testsupport::readAll;
using testsupport::waitFor;

namespace {

using testsupport::cp;

// Types any letters, one key press each (QTest's own key clicks know ASCII only).
void type(QWidget *target, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

class Editor : public testsupport::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        w = std::make_unique<editor::EditorWindow>(nullptr);
        table = w->panel->table;
        logic = w->panel->logic;
        mask = w->panel->maskPanel->maskField;
    }
    void TearDown() override
    {
        w.reset();
        GuiTest::TearDown();
    }

    void showActive()
    {
        w->doShowEditor();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        waitFor([&] { return QApplication::activeWindow() == w.get(); }, 2000);
    }
    // One paint of the table, and the boxes it dropped gone.
    void paint()
    {
        table->viewport()->repaint();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void clickTool(int position) { QTest::mouseClick(w->toolButtons.at(size_t(position)), Qt::LeftButton); }
    void clickArrow(int position)
    {
        auto *b = static_cast<editor::DropDownToolButton *>(w->toolButtons.at(size_t(position)));
        QTest::mouseClick(b, Qt::LeftButton, {}, b->arrowRect().center());
    }
    void fill(int n, int flagEvery = 0)
    {
        for (int i = 0; i < n; ++i) {
            table->doAddRow();
            table->rows()->setCellText(i, ColWord, QStringLiteral("w%1").arg(i));
            table->rows()->setCellText(i, ColTranslation, QStringLiteral("t%1").arg(i));
            if (flagEvery && i % flagEvery == 0)
                table->rows()->setFlag(i, true);
        }
        QCoreApplication::processEvents(); // the table lays itself out
    }
    void select(int row) { table->selectRow(row); }
    // The mouse pointer over column `column` of `row`.
    void pointAt(int row, int column)
    {
        const QRect cell = table->visualRect(table->rows()->index(row, column));
        QCursor::setPos(table->viewport()->mapToGlobal(cell.center()));
    }
    // A double click as the user makes it: press, release, double click, release.
    void doubleClick(int row, int column)
    {
        const QPoint p = table->visualRect(table->rows()->index(row, column)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, p);
    }
    QString cell(int row, int column) const { return table->rows()->cellText(row, column); }
    QString file(const char *name) const { return QString::fromStdString(dir.file(name)); }
    std::string bytesOf(const char *name) const { return readAll(dir.file(name)); }
    QWidget *focused() const { return w->focusWidget(); }

    std::unique_ptr<editor::EditorWindow> w;
    editor::WordTable *table = nullptr;
    editor::DictionaryEditor *logic = nullptr;
    QLineEdit *mask = nullptr;
};

} // namespace

// ---- the window ----

TEST_F(Editor, FirstRunPlaceAndStoredPlace)
{
    EXPECT_EQ(w->windowTitle(), "Редактор словарей");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->pos(), QPoint(35, 105));
    EXPECT_EQ(w->size(), QSize(570, 300));
    w->move(200, 150);
    w->resize(640, 480);
    w.reset(); // never shown: the place is written all the same
    platform::IniFile ini = platform::settings();
    EXPECT_EQ(ini.readInteger("Форма", "eLeft", 0), 200);
    EXPECT_EQ(ini.readInteger("Форма", "eTop", 0), 150);
    EXPECT_EQ(ini.readInteger("Форма", "eWidth", 0), 640);
    EXPECT_EQ(ini.readInteger("Форма", "eHeight", 0), 480);

    w = std::make_unique<editor::EditorWindow>(nullptr);
    EXPECT_EQ(w->pos(), QPoint(200, 150));
    EXPECT_EQ(w->size(), QSize(640, 480));
}

TEST_F(Editor, ClosingOnlyHidesAndKeepsRowsMaskAndSelection)
{
    showActive();
    fill(3);
    select(1);
    mask->setText("%w\t%t");
    w->close();
    EXPECT_FALSE(w->isVisible());
    w->doShow();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(table->rows()->size(), 3);
    EXPECT_EQ(table->selectedRow(), 1);
    EXPECT_EQ(mask->text(), "%w\t%t");
    w->doShowEditor(0);
    EXPECT_FALSE(w->isVisible());
    w->doShowEditor(7);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Editor, MainWindowButtonShowsTheOneEditor)
{
    app::MainWindow main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(main.editorWindow()->panel, nullptr); // the table is made when first shown
    QTest::mouseClick(main.editorButton(), Qt::LeftButton);
    EXPECT_TRUE(main.editorWindow()->isVisible());
    ASSERT_NE(main.editorWindow()->panel, nullptr);
    EXPECT_TRUE(main.editorWindow()->panel->isVisible());
    EXPECT_EQ(main.editorWindow()->toolButtons.size(), 8u);
    EXPECT_EQ(main.editorWindow()->parentWidget(), &main); // owned: stays in front of the main window
    QTest::mouseClick(main.editorButton(), Qt::LeftButton);
    EXPECT_EQ(main.findChildren<editor::EditorWindow *>().size(), 1);
}

// ---- the tool bar ----

TEST_F(Editor, ToolBarHasEightPositionsWithTwoSeparators)
{
    ASSERT_EQ(w->toolButtons.size(), 8u);
    const char *captions[] = {"Открыть", "Сохранить как", nullptr, "Добавить", "Удалить", "Очистить", nullptr, "HTML"};
    for (size_t i = 0; i < 8; ++i) {
        if (!captions[i]) {
            EXPECT_EQ(w->toolButtons[i], nullptr);
            EXPECT_TRUE(w->toolBar->actions().at(qsizetype(i))->isSeparator());
            continue;
        }
        ASSERT_NE(w->toolButtons[i], nullptr);
        EXPECT_EQ(w->toolButtons[i]->text(), QString::fromUtf8(captions[i]));
        EXPECT_EQ(w->toolButtons[i]->focusPolicy(), Qt::NoFocus);
        const bool dropDown = qobject_cast<editor::DropDownToolButton *>(w->toolButtons[i]) != nullptr;
        EXPECT_EQ(dropDown, i < 2) << i;
    }
}

TEST_F(Editor, ButtonFacesAndArrowsGoWhereTheyBelong)
{
    showActive();
    // Faces: open and save dialogs (cancelled here).
    dialogs.fileAnswers = {"", ""};
    clickTool(0);
    clickTool(1);
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Открытие словаря");
    EXPECT_FALSE(dialogs.fileRequestWasSave[0]);
    EXPECT_EQ(dialogs.fileRequests[1].title, "Сохранение словаря");
    EXPECT_TRUE(dialogs.fileRequestWasSave[1]);

    // Arrows: the menus, no dialog.
    clickArrow(0);
    EXPECT_TRUE(waitFor([&] { return logic->openMenu->isVisible(); }, 2000));
    logic->openMenu->hide();
    clickArrow(1);
    EXPECT_TRUE(waitFor([&] { return logic->saveMenu->isVisible(); }, 2000));
    logic->saveMenu->hide();
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);

    // "HTML": the tag menu at the pointer.
    QCursor::setPos(w->mapToGlobal(QPoint(100, 100)));
    clickTool(7);
    EXPECT_TRUE(waitFor([&] { return w->panel->tagMenu->isVisible(); }, 2000));
    EXPECT_EQ(w->panel->tagMenu->pos(), QPoint(w->mapToGlobal(QPoint(100, 100))));
    w->panel->tagMenu->hide();

    // Positions that are no button, and values out of range, do nothing.
    for (int v : {2, 6, 8, -1, 100})
        w->panel->doToolButton(v);
    EXPECT_EQ(table->rows()->size(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);
}

TEST_F(Editor, FileMenusHoldTheThreeItemsAndFollowTheValue)
{
    for (QMenu *m : {logic->openMenu, logic->saveMenu}) {
        const auto acts = m->actions();
        ASSERT_EQ(acts.size(), 3);
        EXPECT_EQ(acts[0]->text(), "Словарь");
        EXPECT_TRUE(acts[0]->font().bold());
        EXPECT_EQ(m->defaultAction(), acts[0]);
        EXPECT_EQ(acts[1]->text(), "Полусловарь слов");
        EXPECT_EQ(acts[2]->text(), "Полусловарь переводов");
    }
    showActive();
    const struct {
        int value;
        QMenu *menu;
    } cases[] = {{0, logic->openMenu}, {1, logic->saveMenu}, {5, logic->saveMenu}};
    for (const auto &c : cases) {
        logic->doFileMenu(c.value);
        EXPECT_TRUE(waitFor([&] { return c.menu->isVisible(); }, 2000)) << c.value;
        c.menu->hide();
    }
}

// ---- rows and confirmations ----

TEST_F(Editor, AddThreeTimesGivesThreeNumberedEmptyRows)
{
    for (int i = 0; i < 3; ++i)
        clickTool(3);
    ASSERT_EQ(table->rows()->size(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(cell(r, ColNumber), QString::number(r + 1));
        EXPECT_EQ(cell(r, ColWord), "");
    }
}

TEST_F(Editor, DeleteAsksWithNoAsDefaultAndRenumbers)
{
    fill(5);
    select(1);
    dialogs.messageAnswers = {MsgResult::No};
    clickTool(4);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const auto &m = dialogs.messages[0];
    EXPECT_EQ(m.text, "Вы действительно хотите удалить выделенную строку?");
    EXPECT_EQ(m.title, "Заучник");
    EXPECT_EQ(m.icon, MsgIcon::Question);
    EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    EXPECT_EQ(m.defaultButton, MsgResult::No);
    EXPECT_EQ(table->rows()->size(), 5);

    dialogs.messageAnswers = {MsgResult::Yes};
    clickTool(4);
    ASSERT_EQ(table->rows()->size(), 4);
    const char *words[] = {"w0", "w2", "w3", "w4"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(cell(r, ColWord), words[r]);
        EXPECT_EQ(cell(r, ColNumber), QString::number(r + 1));
    }

    // No row selected: still asked, nothing removed.
    table->clearSelection();
    dialogs.messageAnswers = {MsgResult::Yes};
    clickTool(4);
    EXPECT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(table->rows()->size(), 4);
}

TEST_F(Editor, ClearAsksWithNoAsDefaultEvenWhenEmpty)
{
    fill(3);
    dialogs.messageAnswers = {MsgResult::No, MsgResult::Yes, MsgResult::Yes};
    clickTool(5);
    EXPECT_EQ(table->rows()->size(), 3);
    clickTool(5);
    EXPECT_EQ(table->rows()->size(), 0);
    clickTool(5);
    ASSERT_EQ(dialogs.messages.size(), 3u);
    for (const auto &m : dialogs.messages) {
        EXPECT_EQ(m.text, "Вы действительно хотите очистить таблицу?");
        EXPECT_EQ(m.defaultButton, MsgResult::No);
        EXPECT_EQ(m.icon, MsgIcon::Question);
    }
}

TEST_F(Editor, TableNeitherSortsNorDeletesByKeyNorEditsItself)
{
    showActive();
    fill(3);
    select(2);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(table->rows()->size(), 3);
    QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(table->columnViewportPosition(ColWord) + 5, 5));
    EXPECT_EQ(cell(0, ColWord), "w0");
    EXPECT_EQ(table->selectedRow(), 2);
    EXPECT_EQ(table->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// ---- the overlay ----

TEST_F(Editor, MaskBoxesOnlyForFullyVisibleRows)
{
    showActive();
    paint();
    EXPECT_TRUE(logic->maskBoxes.isEmpty());
    clickTool(3);
    paint();
    EXPECT_EQ(logic->maskBoxes.size(), 1);

    fill(199, 3);
    table->rows()->setFlag(0, false);
    paint();
    const int perPage = table->countPerPage();
    ASSERT_GT(perPage, 2);
    ASSERT_LT(perPage, 200);
    // A partly visible last row has no box.
    EXPECT_EQ(table->viewport()->height() / table->rowPixelHeight(), perPage);
    ASSERT_EQ(logic->maskBoxes.size(), perPage);
    const int left = table->columnWidth(0) + table->columnWidth(1) / 2 - 7;
    for (int k = 0; k < perPage; ++k) {
        EXPECT_EQ(logic->maskBoxes[k]->geometry(), QRect(left, table->rowViewportPosition(k), 13, 13));
        EXPECT_EQ(logic->maskBoxes[k]->isChecked(), table->rows()->flag(k)) << k;
    }

    // Scrolled: each slot shows the row now in it, and a click writes that row.
    table->verticalScrollBar()->setValue(10);
    paint();
    ASSERT_EQ(table->topIndex(), 10);
    for (int k = 0; k < perPage; ++k)
        EXPECT_EQ(logic->maskBoxes[k]->isChecked(), table->rows()->flag(10 + k)) << k;
    const bool before = table->rows()->flag(10);
    QTest::mouseClick(logic->maskBoxes[0], Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(table->rows()->flag(10), !before);
    EXPECT_EQ(cell(10, ColMask), before ? "" : "+");
    EXPECT_EQ(table->rows()->flag(0), false);

    // Wider columns move every box sideways at the next paint.
    table->setColumnWidth(0, 60);
    paint();
    for (QCheckBox *b : std::as_const(logic->maskBoxes))
        EXPECT_EQ(b->x(), 60 + 25 - 7);

    // Fewer rows than fit: the surplus boxes go.
    table->verticalScrollBar()->setValue(0);
    dialogs.messageAnswers.assign(197, MsgResult::Yes);
    for (int i = 0; i < 197; ++i) {
        select(0);
        clickTool(4);
    }
    paint();
    EXPECT_EQ(table->rows()->size(), 3);
    EXPECT_EQ(logic->maskBoxes.size(), 3);
    dialogs.messageAnswers = {MsgResult::Yes};
    clickTool(5);
    paint();
    EXPECT_TRUE(logic->maskBoxes.isEmpty());
}

TEST_F(Editor, DoubleClickEditsTheRowInPlace)
{
    showActive();
    fill(5);
    select(2);
    pointAt(2, ColWord);
    doubleClick(2, ColWord);
    ASSERT_TRUE(logic->wordBox->isVisible());
    ASSERT_TRUE(logic->translationBox->isVisible());
    EXPECT_EQ(logic->editRow, 2);
    const int top = table->rowViewportPosition(2) - 1;
    EXPECT_EQ(logic->wordBox->geometry().topLeft(), QPoint(80, top));
    EXPECT_EQ(logic->wordBox->width(), 220);
    EXPECT_EQ(logic->translationBox->geometry().topLeft(), QPoint(300, top));
    EXPECT_EQ(logic->wordBox->text(), "w2");
    EXPECT_EQ(logic->translationBox->text(), "t2");
    EXPECT_EQ(focused(), logic->wordBox);

    // Every key reaches the cell at once.
    logic->wordBox->selectAll();
    QTest::keyClick(logic->wordBox, Qt::Key_C);
    EXPECT_EQ(cell(2, ColWord), "c");
    type(logic->wordBox, "ат");
    EXPECT_EQ(cell(2, ColWord), "cат");
    QTest::keyClick(logic->wordBox, Qt::Key_Escape);
    EXPECT_FALSE(logic->wordBox->isVisible());
    EXPECT_FALSE(logic->translationBox->isVisible());
    EXPECT_EQ(cell(2, ColWord), "cат");
    EXPECT_EQ(cell(2, ColTranslation), "t2");
    EXPECT_EQ(focused(), table);
}

TEST_F(Editor, KeysStartAndEndEditingAndFocusFollowsThePointer)
{
    showActive();
    fill(5);
    select(1);
    table->setFocus();

    // Pointer left of the word column: both boxes, no focus.
    pointAt(1, ColMask);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_TRUE(logic->wordBox->isVisible());
    EXPECT_EQ(focused(), table);
    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_FALSE(logic->wordBox->isVisible());

    // F2 with the pointer over the translation: the translation box.
    pointAt(1, ColTranslation);
    QTest::keyClick(table, Qt::Key_F2);
    EXPECT_TRUE(logic->translationBox->isVisible());
    EXPECT_EQ(focused(), logic->translationBox);
    QTest::keyClicks(logic->translationBox, "!");
    EXPECT_EQ(cell(1, ColTranslation), "t1!");
    // Enter in a box ends editing and starts no new one.
    QTest::keyClick(logic->translationBox, Qt::Key_Return);
    EXPECT_FALSE(logic->translationBox->isVisible());

    // An arrow key and a press in the table end editing.
    for (int how = 0; how < 2; ++how) {
        table->setFocus();
        pointAt(1, ColWord);
        QTest::keyClick(table, Qt::Key_F2);
        ASSERT_TRUE(logic->wordBox->isVisible());
        if (how == 0)
            QTest::keyClick(table, Qt::Key_Down);
        else
            QTest::mousePress(table->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
        EXPECT_FALSE(logic->wordBox->isVisible()) << how;
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    }
}

TEST_F(Editor, ScrollingEndsEditingAndTheBoxesFollowTheirRow)
{
    showActive();
    fill(100);
    select(3);
    pointAt(3, ColWord);
    logic->doBeginEdit();
    ASSERT_TRUE(logic->wordBox->isVisible());
    // A wheel turn is a scroll the user makes.
    QTest::mouseMove(table->viewport(), QPoint(100, 20));
    QWheelEvent wheel(QPointF(100, 20), table->viewport()->mapToGlobal(QPointF(100, 20)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(table->viewport(), &wheel);
    EXPECT_GT(table->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(logic->wordBox->isVisible());

    // Hidden or not, the boxes follow the edit row's place at each paint.
    table->verticalScrollBar()->setValue(2);
    paint();
    EXPECT_EQ(logic->wordBox->y(), table->rowViewportPosition(3) - 1);
    EXPECT_EQ(logic->editRowRect, table->rowBounds(3));
    table->verticalScrollBar()->setValue(50);
    paint();
    EXPECT_LT(logic->wordBox->y(), 0); // gone above with its row
}

TEST_F(Editor, DeletingRowsKeepsTheBoxesOnTheSameIndex)
{
    showActive();
    fill(5);
    select(4);
    pointAt(4, ColWord);
    logic->doBeginEdit();
    dialogs.messageAnswers = {MsgResult::Yes};
    select(0);
    clickTool(4);
    EXPECT_TRUE(logic->wordBox->isVisible()); // deleting does not end editing
    EXPECT_EQ(logic->editRow, 4);
    paint();
    EXPECT_EQ(logic->editRowRect, QRect(QPoint(0, 0), QPoint(0, 0))); // row 4 no longer exists
    QTest::keyClicks(logic->wordBox, "x");
    for (int r = 0; r < 4; ++r)
        EXPECT_FALSE(cell(r, ColWord).endsWith('x')) << r; // reaches no cell
}

TEST_F(Editor, WithNoCurrentRowTheBoxesComeEmptyAndWriteNowhere)
{
    showActive();
    fill(2);
    table->clearSelection();
    pointAt(0, ColWord);
    logic->doBeginEdit();
    EXPECT_EQ(logic->editRow, -1);
    EXPECT_TRUE(logic->wordBox->isVisible());
    EXPECT_EQ(logic->wordBox->text(), "");
    EXPECT_EQ(logic->wordBox->y(), -1);
    QTest::keyClicks(logic->wordBox, "lost");
    EXPECT_EQ(cell(0, ColWord), "w0");
    EXPECT_EQ(cell(1, ColWord), "w1");
}

TEST_F(Editor, TagGoesInAtTheCaretOfTheFocusedField)
{
    showActive();
    fill(2);
    select(0);
    pointAt(0, ColTranslation);
    logic->doBeginEdit();
    ASSERT_EQ(focused(), logic->translationBox);
    logic->translationBox->setCursorPosition(1);
    const auto tags = w->panel->tagMenu->actions();
    ASSERT_EQ(tags.size(), 18);
    // "<br>" (item 13) from the menu, which takes no focus away.
    tags[12]->trigger();
    EXPECT_EQ(logic->translationBox->text(), "t<br>0");
    EXPECT_EQ(logic->translationBox->cursorPosition(), 5);
    EXPECT_EQ(cell(0, ColTranslation), "t<br>0");

    // A selection is not replaced: the text goes in at its start.
    logic->translationBox->setSelection(0, 2);
    tags[9]->trigger(); // "<b></b>"
    EXPECT_EQ(logic->translationBox->text(), "<b></b>t<br>0");
    EXPECT_EQ(logic->translationBox->cursorPosition(), 7);

    // The mask field.
    mask->setText("%w%t");
    mask->setFocus();
    mask->setCursorPosition(2);
    tags[17]->trigger();
    EXPECT_EQ(mask->text(), "%w<img src...>%t");
    EXPECT_EQ(mask->cursorPosition(), 14);

    // None of the three focused: nothing changes.
    table->setFocus();
    logic->doInsertText("<hr>");
    EXPECT_EQ(mask->text(), "%w<img src...>%t");
    EXPECT_EQ(cell(0, ColTranslation), "<b></b>t<br>0");
    EXPECT_EQ(cell(0, ColWord), "w0");
}

TEST_F(Editor, TabKeyTypesATabIntoTheMask)
{
    showActive();
    mask->setFocus();
    QTest::keyClicks(mask, "%w");
    QTest::keyClick(mask, Qt::Key_Tab);
    QTest::keyClicks(mask, "%t");
    EXPECT_EQ(mask->text(), "%w\t%t");
    EXPECT_EQ(focused(), mask);
    mask->setSelection(0, 2);
    QTest::keyClick(mask, Qt::Key_Tab);
    EXPECT_EQ(mask->text(), "\t\t%t");
    mask->undo();
    EXPECT_EQ(mask->text(), "%w\t%t");
}

// ---- files ----

TEST_F(Editor, OpenAndSaveGiveTheSameBytes)
{
    const struct {
        const char *name;
        std::string bytes;
        const char *mask;
    } cases[] = {
        {"cp1251.txt", "apple\t" + cp("яблоко") + "\r\n*cat\t" + cp("кошка") + "\r\n\t\r\na\tb\tc\r\n", ""},
        {"utf8.txt", "\xEF\xBB\xBF" "apple\t\xD1\x8F\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE\r\n*\xC4\x81\tx\r\n", ""},
        {"mask.html", "{<b>%w</b>\t" + cp("— %t") + "}\r\n*a\tb\r\nc\t" + cp("д") + "\r\n", "<b>%w</b>\t— %t"},
    };
    for (const auto &c : cases) {
        dir.write(c.name, c.bytes);
        dialogs.fileAnswers = {file(c.name), file("out.txt")};
        clickTool(0);
        if (*c.mask)
            EXPECT_EQ(mask->text(), QString::fromUtf8(c.mask));
        EXPECT_EQ(cell(0, ColNumber), "1");
        clickTool(1);
        EXPECT_EQ(bytesOf("out.txt"), c.bytes) << c.name;
        mask->clear();
    }
    EXPECT_TRUE(dialogs.messages.empty());
    const auto &r = dialogs.fileRequests[0];
    EXPECT_EQ(r.filter, "Файлы HTML(*.html;*.htm)|*.html;*.htm|Текстовые файлы(*.txt)|*.txt|Все файлы|*.*");
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_TRUE(r.startFolder.isEmpty());
    EXPECT_TRUE(r.defaultExtension.isEmpty());
    EXPECT_TRUE(dialogs.fileRequests[1].overwritePrompt);
}

TEST_F(Editor, OpeningWhatHoldsNoWordsChangesNothing)
{
    fill(2);
    mask->setText("keep");
    dir.write("none.txt", "one\r\ntwo\r\n");
    dir.write("maskonly.txt", "{%w\t%t}\r\n");
    dir.write("nomask.txt", "x\ty\r\n");
    dialogs.fileAnswers = {"", file("none.txt"), file("maskonly.txt"), file("missing.txt")};
    for (int i = 0; i < 4; ++i) {
        clickTool(0);
        EXPECT_EQ(table->rows()->size(), 2) << i;
        EXPECT_EQ(mask->text(), "keep") << i;
        EXPECT_EQ(cell(0, ColWord), "w0") << i;
    }
    // A dictionary without a mask line keeps the typed mask.
    dialogs.fileAnswers = {file("nomask.txt")};
    clickTool(0);
    EXPECT_EQ(table->rows()->size(), 1);
    EXPECT_EQ(mask->text(), "keep");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Editor, IncompleteMaskAsksBeforeAnythingIsWritten)
{
    fill(1);
    mask->setText("%w %t");
    dialogs.messageAnswers = {MsgResult::No};
    clickTool(1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const auto &m = dialogs.messages[0];
    EXPECT_EQ(m.title, "Ошибка маски");
    EXPECT_EQ(m.text, "В маске не обнаружены один или несколько из следующих символов: <табуляция>, %w, %t! "
                      "Всё равно сохранить?");
    EXPECT_EQ(m.icon, MsgIcon::Warning);
    EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    EXPECT_EQ(m.defaultButton, MsgResult::Yes);
    EXPECT_TRUE(dialogs.fileRequests.empty());

    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.fileAnswers = {file("d.txt")};
    clickTool(1);
    EXPECT_EQ(bytesOf("d.txt"), "{%w %t}\r\nw0\tt0\r\n");

    // Reading it back drops that mask line: the field keeps its text.
    mask->setText("other");
    dialogs.fileAnswers = {file("d.txt")};
    clickTool(0);
    EXPECT_EQ(mask->text(), "other");

    // A complete mask and an empty one are not questioned.
    for (const char *m : {"<i>%t</i>\t%w", ""}) {
        mask->setText(m);
        dialogs.fileAnswers = {file("e.txt")};
        clickTool(1);
    }
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(bytesOf("e.txt"), "w0\tt0\r\n");
}

TEST_F(Editor, FailedSaveSaysWhichFileAndWhyAndKeepsTheOldOne)
{
    fill(1);
    dir.write("keep.txt", "old\tfile\r\n");
    const QString target = file("keep.txt");
    const QString missing = file("no/such/folder/d.txt");
    dialogs.fileAnswers = {missing, QString::fromStdString(dir.path()), missing};
    clickTool(1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(missing));
    EXPECT_TRUE(dialogs.messages[0].text.contains("Причина"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(dialogs.messages[0].title, "Заучник");
    clickTool(1); // a folder
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[1].text.contains("папка"));
    logic->saveHalf(ColWord);
    EXPECT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(bytesOf("keep.txt"), "old\tfile\r\n");
    Q_UNUSED(target);
}

TEST_F(Editor, TypedLettersOutsideTheCodePageSurviveAsReferences)
{
    showActive();
    fill(1);
    select(0);
    pointAt(0, ColWord);
    logic->doBeginEdit();
    logic->wordBox->clear();
    type(logic->wordBox, "ā日");
    mask->setText("%w\t%t ǅ");
    dialogs.fileAnswers = {file("d.txt")};
    clickTool(1);
    EXPECT_EQ(bytesOf("d.txt"), "{%w\t%t &#453;}\r\n&#257;&#26085;\tt0\r\n");

    // A UTF-8 dictionary stays UTF-8 with what is typed into it.
    dir.write("u.txt", "a\t\xD1\x8F\r\n");
    dialogs.fileAnswers = {file("u.txt"), file("u2.txt")};
    clickTool(0);
    select(0);
    pointAt(0, ColWord);
    logic->doBeginEdit();
    type(logic->wordBox, "ā");
    mask->clear();
    clickTool(1);
    EXPECT_EQ(bytesOf("u2.txt"), "a\xC4\x81\t\xD1\x8F\r\n");
}

TEST_F(Editor, HalvesSplitAndJoinBackByteForByte)
{
    const std::string original = "{%w\t%t}\r\n*cat\t" + cp("кошка") + "\r\ndog\t" + cp("собака") + "\r\n\t\r\n" +
                                 "x\ty\tz\r\n";
    dir.write("d.txt", original);
    dialogs.fileAnswers = {file("d.txt"), file("w.txt"), file("t.txt")};
    logic->openMenu->actions()[0]->trigger();
    logic->saveMenu->actions()[1]->trigger();
    logic->saveMenu->actions()[2]->trigger();
    EXPECT_EQ(bytesOf("w.txt"), "*cat\r\ndog\r\n\r\nx\r\n");
    EXPECT_EQ(bytesOf("t.txt"), "*" + cp("кошка") + "\r\n" + cp("собака") + "\r\n\r\ny\tz\r\n");

    dialogs.messageAnswers = {MsgResult::Yes};
    clickTool(5);
    dialogs.fileAnswers = {file("t.txt"), file("w.txt"), file("joined.txt")};
    logic->openMenu->actions()[2]->trigger();
    EXPECT_EQ(cell(3, ColNumber), "4");
    logic->openMenu->actions()[1]->trigger();
    logic->saveMenu->actions()[0]->trigger();
    EXPECT_EQ(bytesOf("joined.txt"), original);

    const char *titles[] = {"Открытие словаря", "Сохранение полусловаря слов", "Сохранение полусловаря переводов",
                            "Открытие полусловаря переводов", "Открытие полусловаря слов", "Сохранение словаря"};
    ASSERT_EQ(dialogs.fileRequests.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(dialogs.fileRequests[i].title, QString::fromUtf8(titles[i]));
}

TEST_F(Editor, DictionaryBuiltFromNothingLoadsForALesson)
{
    showActive();
    const char *pairs[][2] = {{"cat", "кошка"}, {"dog", "собака"}, {"mouse", "мышь"}};
    for (int i = 0; i < 3; ++i) {
        clickTool(3);
        select(i);
        pointAt(i, ColWord);
        doubleClick(i, ColWord);
        ASSERT_EQ(focused(), logic->wordBox);
        QTest::keyClicks(logic->wordBox, pairs[i][0]);
        logic->translationBox->setFocus();
        type(logic->translationBox, QString::fromUtf8(pairs[i][1]));
        QTest::keyClick(logic->translationBox, Qt::Key_Return);
    }
    // Mark the first and the last line with their boxes.
    paint();
    ASSERT_GE(logic->maskBoxes.size(), 3);
    QTest::mouseClick(logic->maskBoxes[0], Qt::LeftButton, {}, QPoint(6, 6));
    QTest::mouseClick(logic->maskBoxes[2], Qt::LeftButton, {}, QPoint(6, 6));
    mask->setFocus();
    QTest::keyClicks(mask, "<b>%w</b>");
    QTest::keyClick(mask, Qt::Key_Tab);
    QTest::keyClicks(mask, "<i>%t</i>");
    dialogs.fileAnswers = {file("new.html")};
    clickTool(1);
    EXPECT_TRUE(dialogs.messages.empty());

    dictionary::Dictionary d;
    ASSERT_EQ(dictionary::loadDictionary(dir.file("new.html"), d), dictionary::LoadStatus::Ok);
    EXPECT_EQ(d.mask, "<b>%w</b>\t<i>%t</i>");
    EXPECT_EQ(d.lineStrings(), (std::vector<std::string>{"*cat\t" + cp("кошка"), "dog\t" + cp("собака"),
                                                  "*mouse\t" + cp("мышь")}));
}
