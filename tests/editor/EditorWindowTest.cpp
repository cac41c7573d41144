// The dictionary editor through its real widgets: tool bar, confirmations, tag menu, mask boxes, in-place editing and files.
#include "editor/EditorWindow.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ProgramFolders.h"
#include "dictionary/Dictionary.h"
#include "editor/DictionaryEditor.h"
#include "editor/MaskStrip.h"
#include "editor/WordTable.h"
#include "editor/WordTableDelegate.h"
#include "editor/WordTablePanel.h"
#include "lesson/LessonEngine.h"
#include "files/Codec.h"
#include "files/IniFile.h"
#include "support/Doubles.h"
#include "support/Text.h"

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
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using desktop::MsgButtons;
using desktop::MsgIcon;
using desktop::MsgResult;
using editor::ColMask;
using editor::ColNumber;
using editor::ColTranslation;
using editor::ColWord;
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
        w = std::make_unique<editor::EditorWindow>(nullptr, dialogs, settingsFile);
        table = w->panel()->table();
        files = w->panel()->files();
        mask = w->panel()->maskStrip()->maskField();
    }
    void TearDown() override
    {
        w.reset();
        GuiTest::TearDown();
    }

    void showActive()
    {
        w->showEditor();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        waitFor([&] { return QApplication::activeWindow() == w.get(); }, 2000);
    }
    void clickTool(QAction *command) { QTest::mouseClick(w->toolButton(command), Qt::LeftButton); }
    void clickArrow(QAction *command)
    {
        auto *b = static_cast<editor::DropDownToolButton *>(w->toolButton(command));
        QTest::mouseClick(b, Qt::LeftButton, {}, b->arrowRect().center());
    }
    void fill(int n, int flagEvery = 0)
    {
        for (int i = 0; i < n; ++i) {
            table->addRow();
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
    // Enter pressed on a row, the pointer over one of its cells: the boxes
    // open over the row, the focus in the one under the pointer.
    void editRow(int row, int column)
    {
        select(row);
        pointAt(row, column);
        table->beginEdit();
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
    QLineEdit *wordBox() const { return table->wordEditor(); }
    QLineEdit *translationBox() const { return table->translationEditor(); }
    // The rows' flags as the table draws them: a tick in a box beside each.
    bool tickDrawn(const QImage &shot, int row) const
    {
        const QRect box = table->maskBoxRect(row);
        int dark = 0;
        for (int y = box.top() + 2; y <= box.bottom() - 2; ++y)
            for (int x = box.left() + 2; x <= box.right() - 2; ++x)
                dark += qGray(shot.pixel(x, y)) < 128;
        return dark > 5;
    }
    bool frameDrawn(const QImage &shot, int row) const
    {
        const QRect box = table->maskBoxRect(row);
        const QRgb frame = table->palette().color(QPalette::Dark).rgb();
        for (QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            if (shot.pixel(corner) != frame) {
                ADD_FAILURE() << "row " << row << " corner " << corner.x() << "," << corner.y() << " is " << std::hex
                              << shot.pixel(corner) << ", the frame " << frame;
                return false;
            }
        return shot.pixel(box.center()) != frame;
    }

    std::unique_ptr<editor::EditorWindow> w;
    editor::WordTable *table = nullptr;
    editor::DictionaryEditor *files = nullptr;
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
    files::IniFile ini = settingsFile.file();
    EXPECT_EQ(ini.readInteger("Форма", "eLeft", 0), 200);
    EXPECT_EQ(ini.readInteger("Форма", "eTop", 0), 150);
    EXPECT_EQ(ini.readInteger("Форма", "eWidth", 0), 640);
    EXPECT_EQ(ini.readInteger("Форма", "eHeight", 0), 480);

    w = std::make_unique<editor::EditorWindow>(nullptr, dialogs, settingsFile);
    EXPECT_EQ(w->pos(), QPoint(200, 150));
    EXPECT_EQ(w->size(), QSize(640, 480));
}

TEST_F(Editor, ClosingOnlyHidesAndKeepsRowsMaskSelectionAndEditing)
{
    showActive();
    fill(3);
    mask->setText("%w\t%t");
    editRow(1, ColWord);
    // Unsaved rows are asked about; "Нет" lets the window go, rows and all kept.
    dialogs.messageAnswers = {MsgResult::No};
    w->close();
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Сохранить изменения в «новый словарь»?");
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNoCancel);
    w->showEditor();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(table->rows()->size(), 3);
    EXPECT_EQ(table->selectedRow(), 1);
    EXPECT_EQ(mask->text(), "%w\t%t");
    EXPECT_EQ(table->editRow(), 1);
    ASSERT_NE(wordBox(), nullptr);
    EXPECT_TRUE(wordBox()->isVisible());
    w->hideEditor();
    EXPECT_FALSE(w->isVisible());
    w->showEditor();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Editor, MainWindowButtonShowsTheOneEditor)
{
    app::Program mainProgram(services(), folders, setup());
    app::MainWindow &main = mainProgram.mainWindow();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(mainProgram.editorWindow()->panel(), nullptr); // the table is made when first shown
    QTest::mouseClick(main.editorButton(), Qt::LeftButton);
    EXPECT_TRUE(mainProgram.editorWindow()->isVisible());
    ASSERT_NE(mainProgram.editorWindow()->panel(), nullptr);
    EXPECT_TRUE(mainProgram.editorWindow()->panel()->isVisible());
    EXPECT_EQ(mainProgram.editorWindow()->toolBar()->actions().size(), 8);
    EXPECT_EQ(mainProgram.editorWindow()->parentWidget(), &main); // owned: stays in front of the main window
    QTest::mouseClick(main.editorButton(), Qt::LeftButton);
    EXPECT_EQ(main.findChildren<editor::EditorWindow *>().size(), 1);
}

// ---- the tool bar ----

TEST_F(Editor, ToolBarHoldsSixCommandsAndTwoSeparators)
{
    const auto items = w->toolBar()->actions();
    ASSERT_EQ(items.size(), 8);
    const struct {
        QAction *command; // nullptr: a separator
        const char *caption;
        bool dropDown;
    } want[] = {
        {w->openAction(), "Открыть", true},
        {w->saveAction(), "Сохранить как", true},
        {nullptr, nullptr, false},
        {w->addRowAction(), "Добавить", false},
        {w->deleteRowAction(), "Удалить", false},
        {w->clearAction(), "Очистить", false},
        {nullptr, nullptr, false},
        {w->htmlAction(), "HTML", false},
    };
    for (qsizetype i = 0; i < 8; ++i) {
        const auto &c = want[i];
        if (!c.command) {
            EXPECT_TRUE(items[i]->isSeparator()) << i;
            continue;
        }
        auto *b = qobject_cast<QToolButton *>(w->toolBar()->widgetForAction(items[i]));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b, w->toolButton(c.command)) << i;
        EXPECT_EQ(b->defaultAction(), c.command) << i;
        EXPECT_EQ(b->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(b->focusPolicy(), Qt::TabFocus); // Tab reaches it, a click leaves the focus where it was
        EXPECT_TRUE(b->autoRaise());
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextOnly);
        EXPECT_FALSE(b->toolTip().isEmpty()) << i;
        EXPECT_EQ(qobject_cast<editor::DropDownToolButton *>(b) != nullptr, c.dropDown) << i;
    }
}

TEST_F(Editor, ButtonFacesAndArrowsGoWhereTheyBelong)
{
    showActive();
    // Faces: open and save dialogs (cancelled here).
    dialogs.fileAnswers = {"", ""};
    clickTool(w->openAction());
    clickTool(w->saveAction());
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Открытие словаря");
    EXPECT_FALSE(dialogs.fileRequestWasSave[0]);
    EXPECT_EQ(dialogs.fileRequests[1].title, "Сохранение словаря");
    EXPECT_TRUE(dialogs.fileRequestWasSave[1]);

    // Arrows: the menus at the pointer, no dialog.
    const struct {
        QAction *command;
        QMenu *menu;
    } arrows[] = {{w->openAction(), files->openMenu()}, {w->saveAction(), files->saveMenu()}};
    for (const auto &a : arrows) {
        QCursor::setPos(w->mapToGlobal(QPoint(120, 90)));
        clickArrow(a.command);
        EXPECT_TRUE(waitFor([&] { return a.menu->isVisible(); }, 2000));
        EXPECT_EQ(a.menu->pos(), w->mapToGlobal(QPoint(120, 90)));
        a.menu->hide();
    }
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);

    // "HTML": the tag menu at the pointer.
    QCursor::setPos(w->mapToGlobal(QPoint(100, 100)));
    clickTool(w->htmlAction());
    EXPECT_TRUE(waitFor([&] { return w->panel()->tagMenu()->isVisible(); }, 2000));
    EXPECT_EQ(w->panel()->tagMenu()->pos(), QPoint(w->mapToGlobal(QPoint(100, 100))));
    w->panel()->tagMenu()->hide();

    EXPECT_EQ(table->rows()->size(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);
}

TEST_F(Editor, FileMenusHoldTheThreeItemsEachForItsOwnFileAndThenOtherPrograms)
{
    const char *titles[2][3] = {
        {"Открытие словаря", "Открытие полусловаря слов", "Открытие полусловаря переводов"},
        {"Сохранение словаря", "Сохранение полусловаря слов", "Сохранение полусловаря переводов"},
    };
    int m = 0;
    for (QMenu *menu : {files->openMenu(), files->saveMenu()}) {
        const auto acts = menu->actions();
        // After a separator, what other programs' files go through.
        ASSERT_EQ(acts.size(), m == 0 ? 6 : 5);
        EXPECT_TRUE(acts[3]->isSeparator());
        EXPECT_EQ(acts[4]->text(), m == 0 ? "Импорт из другой программы…" : "Экспорт для другой программы…");
        if (m == 0)
            EXPECT_EQ(acts[5]->text(), "Импорт из Quizlet…");
        EXPECT_EQ(acts[0]->text(), "Словарь");
        EXPECT_TRUE(acts[0]->font().bold());
        EXPECT_EQ(menu->defaultAction(), acts[0]);
        EXPECT_EQ(acts[1]->text(), "Полусловарь слов");
        EXPECT_EQ(acts[2]->text(), "Полусловарь переводов");
        for (int i = 0; i < 3; ++i) {
            dialogs.fileAnswers = {""};
            acts[i]->trigger();
            ASSERT_FALSE(dialogs.fileRequests.empty());
            EXPECT_EQ(dialogs.fileRequests.back().title, QString::fromUtf8(titles[m][i]));
            EXPECT_EQ(dialogs.fileRequestWasSave.back(), m == 1);
        }
        ++m;
    }
    showActive();
    files->showOpenMenu();
    EXPECT_TRUE(waitFor([&] { return files->openMenu()->isVisible(); }, 2000));
    files->openMenu()->hide();
    files->showSaveMenu();
    EXPECT_TRUE(waitFor([&] { return files->saveMenu()->isVisible(); }, 2000));
    files->saveMenu()->hide();
}

// ---- rows and confirmations ----

TEST_F(Editor, AddThreeTimesGivesThreeNumberedEmptyRows)
{
    for (int i = 0; i < 3; ++i)
        clickTool(w->addRowAction());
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
    clickTool(w->deleteRowAction());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const auto &m = dialogs.messages[0];
    EXPECT_EQ(m.text, "Вы действительно хотите удалить выделенную строку?");
    EXPECT_EQ(m.title, "Заучник");
    EXPECT_EQ(m.icon, MsgIcon::Question);
    EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    EXPECT_EQ(m.defaultButton, MsgResult::No);
    EXPECT_EQ(table->rows()->size(), 5);

    dialogs.messageAnswers = {MsgResult::Yes};
    clickTool(w->deleteRowAction());
    ASSERT_EQ(table->rows()->size(), 4);
    const char *words[] = {"w0", "w2", "w3", "w4"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(cell(r, ColWord), words[r]);
        EXPECT_EQ(cell(r, ColNumber), QString::number(r + 1));
    }

    // No row selected: still asked, nothing removed.
    table->clearSelection();
    dialogs.messageAnswers = {MsgResult::Yes};
    clickTool(w->deleteRowAction());
    EXPECT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(table->rows()->size(), 4);
}

TEST_F(Editor, ClearAsksWithNoAsDefaultEvenWhenEmpty)
{
    fill(3);
    dialogs.messageAnswers = {MsgResult::No, MsgResult::Yes, MsgResult::Yes};
    clickTool(w->clearAction());
    EXPECT_EQ(table->rows()->size(), 3);
    clickTool(w->clearAction());
    EXPECT_EQ(table->rows()->size(), 0);
    clickTool(w->clearAction());
    ASSERT_EQ(dialogs.messages.size(), 3u);
    for (const auto &m : dialogs.messages) {
        EXPECT_EQ(m.text, "Вы действительно хотите очистить таблицу?");
        EXPECT_EQ(m.defaultButton, MsgResult::No);
        EXPECT_EQ(m.icon, MsgIcon::Question);
    }
}

// The table does not sort; Delete asks as "Удалить" does; a letter typed on
// a selected row starts editing its word with that letter.
TEST_F(Editor, TableDoesNotSortItsDeleteKeyAsksAndALetterStartsEditing)
{
    showActive();
    fill(3);
    select(2);
    table->setFocus();
    dialogs.messageAnswers = {MsgResult::No, MsgResult::Yes};
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(table->rows()->size(), 3);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, editor::WordTablePanel::deleteQuestion());
    select(2);
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(table->rows()->size(), 2);
    table->addRow();
    table->rows()->setCellText(2, ColWord, "w2");
    QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(table->columnViewportPosition(ColWord) + 5, 5));
    EXPECT_EQ(cell(0, ColWord), "w0");
    EXPECT_EQ(table->selectedRow(), 2); // the added row is the selected one
    EXPECT_EQ(table->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_A);
    QTest::keyClicks(focused(), "b ");
    EXPECT_EQ(table->editRow(), 2);
    EXPECT_EQ(wordBox()->text(), "w2ab ");
    EXPECT_FALSE(table->rows()->flag(2)); // no key toggles a flag
    // Ctrl with a letter is no typing.
    QTest::keyClick(wordBox(), Qt::Key_Escape);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(table->editRow(), -1);
    // Space on a selected row sets its flag, and again clears it.
    select(0);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_TRUE(table->rows()->flag(0));
    EXPECT_EQ(table->editRow(), -1);
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_FALSE(table->rows()->flag(0));
}

// ---- the mask boxes ----

TEST_F(Editor, MaskBoxIsDrawnBesideItsOwnRowWhateverTheScrollAndWidths)
{
    showActive();
    // An empty table draws no box.
    QImage shot = table->viewport()->grab().toImage();
    const int maskLeft = table->columnViewportPosition(ColMask);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = maskLeft; x < maskLeft + table->columnWidth(ColMask); ++x)
            ASSERT_GT(qGray(shot.pixel(x, y)), 128) << x << "," << y;

    fill(200, 3);
    table->rows()->setFlag(0, false);
    select(4);
    QCoreApplication::processEvents();
    const int rowHeight = table->rowPixelHeight();
    const int visible = table->viewport()->height() / rowHeight;
    ASSERT_GT(visible, 5);
    ASSERT_LT(visible, 200);

    // 13 x 13, centred across column "Маска", at the top of its row.
    const struct {
        const char *how;
        int scroll;      // first row shown
        int maskWidth;   // width of column "Маска"
        int numberWidth; // width of column "№"
    } cases[] = {
        {"as opened", 0, 50, 30},         {"scrolled by a few rows", 7, 50, 30}, {"scrolled to the end", 10000, 50, 30},
        {"wider columns", 10000, 71, 60}, {"narrower mask column", 40, 20, 30},
    };
    for (const auto &c : cases) {
        table->setColumnWidth(ColNumber, c.numberWidth);
        table->setColumnWidth(ColMask, c.maskWidth);
        table->verticalScrollBar()->setValue(c.scroll);
        QCoreApplication::processEvents();
        const int top = table->rowAt(0);
        ASSERT_GE(top, 0) << c.how;
        shot = table->viewport()->grab().toImage();
        int checked = 0;
        for (int row = top; row < top + visible + 1; ++row) {
            if (table->rowViewportPosition(row) < 0 || table->rowViewportPosition(row) + 13 > shot.height())
                continue; // cut by the viewport's edge
            ++checked;
            const QRect box = table->maskBoxRect(row);
            EXPECT_EQ(box, QRect(c.numberWidth + c.maskWidth / 2 - 7, table->rowViewportPosition(row), 13, 13))
                << c.how << " row " << row;
            EXPECT_TRUE(frameDrawn(shot, row)) << c.how << " row " << row;
            EXPECT_EQ(tickDrawn(shot, row), table->rows()->flag(row)) << c.how << " row " << row;
        }
        EXPECT_GE(checked, visible - 1) << c.how;
    }
    EXPECT_EQ(table->selectedRow(), 4);
}

TEST_F(Editor, ClickOnABoxTogglesItsOwnRowOnly)
{
    showActive();
    fill(40, 3);
    editRow(5, ColWord);
    const dictionary::Rows before = table->rows()->rows();
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const int last = table->rowAt(table->viewport()->height() - 2) - 1; // the last whole row
    ASSERT_GT(last, 30);

    for (int row : {last, last - 1, last - 2}) {
        const bool was = table->rows()->flag(row);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->maskBoxRect(row).center());
        EXPECT_EQ(table->rows()->flag(row), !was) << row;
        EXPECT_EQ(cell(row, ColMask), was ? "" : "+") << row;
        EXPECT_EQ(tickDrawn(table->viewport()->grab().toImage(), row), !was) << row;
    }
    // A click on a box is the box's alone: the selection and the editing stay.
    EXPECT_EQ(table->selectedRow(), 5);
    EXPECT_EQ(table->editRow(), 5);
    // A double click toggles twice, and opens no editing.
    const bool was = table->rows()->flag(last);
    const QPoint at = table->maskBoxRect(last).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(table->rows()->flag(last), was);
    EXPECT_EQ(table->editRow(), 5);

    // Pressed on a box, released off it: no toggle. Beside the box in the
    // same cell: a press in the table, which selects the row.
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, at + QPoint(0, 20));
    EXPECT_EQ(table->rows()->flag(last), was);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      QPoint(table->columnViewportPosition(ColMask) + 2, table->rowViewportPosition(last) + 2));
    EXPECT_EQ(table->rows()->flag(last), was);
    EXPECT_EQ(table->selectedRow(), last);
    EXPECT_EQ(table->editRow(), -1);

    // Only the three clicked rows differ.
    const dictionary::Rows &after = table->rows()->rows();
    for (int r = 0; r < 40; ++r)
        EXPECT_EQ(after[size_t(r)].flag != before[size_t(r)].flag, r == last - 1 || r == last - 2 || r == last) << r;
}

// ---- in-place editing ----

TEST_F(Editor, DoubleClickEditsTheRowInPlace)
{
    showActive();
    fill(5);
    select(2);
    pointAt(2, ColWord);
    doubleClick(2, ColWord);
    ASSERT_EQ(table->editRow(), 2);
    QPointer<QLineEdit> word = wordBox(), translation = translationBox();
    ASSERT_TRUE(word && translation);
    ASSERT_TRUE(word->isVisible());
    ASSERT_TRUE(translation->isVisible());
    const int top = table->rowViewportPosition(2) - 1;
    EXPECT_EQ(word->geometry(), QRect(80, top, 220, table->rowPixelHeight() + 1));
    EXPECT_EQ(translation->geometry(), QRect(300, top, 220, table->rowPixelHeight() + 1));
    EXPECT_FALSE(word->hasFrame());
    EXPECT_EQ(word->text(), "w2");
    EXPECT_EQ(translation->text(), "t2");
    EXPECT_EQ(focused(), word);

    // Every key reaches the cell at once.
    word->selectAll();
    QTest::keyClick(word, Qt::Key_C);
    EXPECT_EQ(cell(2, ColWord), "c");
    type(word, "ат");
    EXPECT_EQ(cell(2, ColWord), "cат");
    EXPECT_EQ(word->text(), "cат");
    QTest::keyClick(word, Qt::Key_Escape);
    EXPECT_TRUE(!word || !word->isVisible());
    EXPECT_TRUE(!translation || !translation->isVisible());
    EXPECT_EQ(table->editRow(), -1);
    EXPECT_EQ(wordBox(), nullptr);
    EXPECT_EQ(cell(2, ColWord), "cат");
    EXPECT_EQ(cell(2, ColTranslation), "t2");
    EXPECT_EQ(focused(), table);
}

TEST_F(Editor, KeysStartAndEndEditingAndFocusFollowsThePointer)
{
    showActive();
    fill(60);
    select(1);
    table->setFocus();

    // Pointer left of the word column: both boxes, no focus.
    pointAt(1, ColMask);
    QTest::keyClick(table, Qt::Key_Return);
    ASSERT_NE(wordBox(), nullptr);
    EXPECT_TRUE(wordBox()->isVisible());
    EXPECT_TRUE(translationBox()->isVisible());
    EXPECT_EQ(focused(), table);
    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_EQ(wordBox(), nullptr);

    // F2 with the pointer over the translation: the translation box.
    pointAt(1, ColTranslation);
    QTest::keyClick(table, Qt::Key_F2);
    ASSERT_NE(translationBox(), nullptr);
    EXPECT_TRUE(translationBox()->isVisible());
    EXPECT_EQ(focused(), translationBox());
    QTest::keyClicks(translationBox(), "!");
    EXPECT_EQ(cell(1, ColTranslation), "t1!");
    // Enter in a box ends editing and starts no new one.
    QTest::keyClick(translationBox(), Qt::Key_Return);
    EXPECT_EQ(translationBox(), nullptr);
    EXPECT_EQ(table->editRow(), -1);
    EXPECT_EQ(focused(), table);

    // An arrow key, a press in the table, Page Down: each ends editing.
    for (int how = 0; how < 3; ++how) {
        table->setFocus();
        select(1);
        pointAt(1, ColWord);
        QTest::keyClick(table, Qt::Key_F2);
        ASSERT_NE(wordBox(), nullptr);
        if (how == 0)
            QTest::keyClick(table, Qt::Key_Down);
        else if (how == 1)
            QTest::mousePress(table->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
        else
            QTest::keyClick(table, Qt::Key_PageDown);
        EXPECT_EQ(wordBox(), nullptr) << how;
        EXPECT_EQ(table->editRow(), -1) << how;
        if (how == 1)
            QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    }
}

TEST_F(Editor, TabRunsFromTheTableToTheMaskAndThroughTheBoxesBack)
{
    showActive();
    fill(3);
    editRow(1, ColWord);
    auto name = [&](QWidget *f) -> QString {
        if (auto *b = qobject_cast<QToolButton *>(f))
            return b->text();
        return f == table              ? "table"
               : f == mask             ? "mask"
               : f == wordBox()        ? "word"
               : f == translationBox() ? "translation"
                                       : "other";
    };
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_EQ(name(focused()), "mask");
    QStringList back;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        back << name(focused());
    }
    // The tool bar is reached too, between the boxes and the table.
    EXPECT_EQ(back.join('|'), "table|HTML|Очистить|Удалить|Добавить|Сохранить как|Открыть|translation|word|mask");
    wordBox()->setFocus();
    QTest::keyClick(wordBox(), Qt::Key_Tab);
    EXPECT_EQ(name(focused()), "translation");
    QTest::keyClick(translationBox(), Qt::Key_Tab);
    EXPECT_EQ(name(focused()), "Открыть");
    EXPECT_EQ(table->editRow(), 1); // Tab moves the focus and ends nothing
    // F6 and Ctrl+Tab leave the mask field, where Tab types a TAB.
    mask->setFocus();
    QTest::keyClick(mask, Qt::Key_Tab);
    EXPECT_EQ(mask->text(), "\t");
    QTest::keyClick(mask, Qt::Key_F6);
    EXPECT_EQ(name(focused()), "word");
    mask->setFocus();
    QTest::keyClick(mask, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(name(focused()), "word");
    mask->setFocus();
    QTest::keyClick(mask, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(name(focused()), "table");
}

TEST_F(Editor, ScrollingTheUserMakesEndsEditingOtherScrollsCarryTheBoxesWithTheirRow)
{
    showActive();
    fill(100);
    editRow(3, ColWord);
    ASSERT_NE(wordBox(), nullptr);

    // A scroll that is not the user's (rows added, a program's scrollTo)
    // keeps the boxes over their row.
    table->verticalScrollBar()->setValue(2);
    QCoreApplication::processEvents();
    ASSERT_NE(wordBox(), nullptr);
    EXPECT_EQ(wordBox()->y(), table->rowViewportPosition(3) - 1);
    table->verticalScrollBar()->setValue(50);
    QCoreApplication::processEvents();
    ASSERT_NE(wordBox(), nullptr);
    EXPECT_LT(wordBox()->y(), 0); // gone above with its row
    table->verticalScrollBar()->setValue(0);

    // A wheel turn is a scroll the user makes.
    QTest::mouseMove(table->viewport(), QPoint(100, 20));
    QWheelEvent wheel(QPointF(100, 20), table->viewport()->mapToGlobal(QPointF(100, 20)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(table->viewport(), &wheel);
    EXPECT_GT(table->verticalScrollBar()->value(), 0);
    EXPECT_EQ(wordBox(), nullptr);
    EXPECT_EQ(table->editRow(), -1);
}

TEST_F(Editor, BoxesFollowTheirRowWhenRowsGoAndCloseWhenItGoes)
{
    // The row being edited is row 2 of five; another row, or it, is deleted
    // while its boxes are open, and then "x" is typed.
    const struct {
        const char *how;
        int deleted;
        int editRowAfter; // -1: the editing ended
        const char *words[4];
    } cases[] = {
        {"a row above", 0, 1, {"w1", "w2x", "w3", "w4"}},
        {"a row below", 4, 2, {"w0", "w1", "w2x", "w3"}},
        // The editing ended; the letter then starts editing the row now selected.
        {"the row itself", 2, -1, {"w0", "w1", "w3x", "w4"}},
    };
    for (const auto &c : cases) {
        dialogs.messageAnswers = {MsgResult::Yes};
        clickTool(w->clearAction());
        showActive();
        fill(5);
        editRow(2, ColWord);
        ASSERT_EQ(focused(), wordBox()) << c.how;
        wordBox()->end(false);

        dialogs.messageAnswers = {MsgResult::Yes};
        select(c.deleted);
        clickTool(w->deleteRowAction());
        QCoreApplication::processEvents(); // the table lays itself out
        EXPECT_EQ(table->editRow(), c.editRowAfter) << c.how;
        if (c.editRowAfter >= 0) {
            ASSERT_NE(wordBox(), nullptr) << c.how;
            EXPECT_EQ(wordBox()->text(), "w2") << c.how;
            EXPECT_EQ(wordBox()->y(), table->rowViewportPosition(c.editRowAfter) - 1) << c.how;
            EXPECT_EQ(focused(), wordBox()) << c.how;
        } else {
            EXPECT_EQ(wordBox(), nullptr) << c.how;
            EXPECT_EQ(translationBox(), nullptr) << c.how;
            EXPECT_EQ(focused(), table) << c.how;
        }
        type(focused(), "x");
        ASSERT_EQ(table->rows()->size(), 4) << c.how;
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(cell(r, ColWord), QString::fromUtf8(c.words[r])) << c.how << " row " << r;
    }
}

TEST_F(Editor, OpeningOrClearingEndsEditing)
{
    dir.write("d.txt", "a\tb\r\nc\td\r\n");
    for (int how = 0; how < 2; ++how) {
        showActive();
        fill(3);
        editRow(1, ColWord);
        ASSERT_NE(wordBox(), nullptr);
        if (how == 0) {
            dialogs.messageAnswers = {MsgResult::No}; // the rows filled are not saved
            dialogs.fileAnswers = {file("d.txt")};
            clickTool(w->openAction());
        } else {
            dialogs.messageAnswers = {MsgResult::Yes};
            clickTool(w->clearAction());
        }
        EXPECT_EQ(table->editRow(), -1) << how;
        EXPECT_EQ(wordBox(), nullptr) << how;
        EXPECT_EQ(focused(), table) << how;
        type(focused(), "x");
        if (how == 0)
            EXPECT_EQ(cell(1, ColWord), "c");
    }
}

TEST_F(Editor, AJoinedHalfShowsInTheOpenBoxes)
{
    showActive();
    fill(2);
    editRow(1, ColWord);
    dir.write("w.txt", "one\r\ntwo\r\nthree\r\n");
    dialogs.fileAnswers = {file("w.txt")};
    files->openWordsHalf();
    ASSERT_NE(wordBox(), nullptr);
    EXPECT_EQ(wordBox()->text(), "two");
    type(wordBox(), "!");
    EXPECT_EQ(cell(1, ColWord), "two!");
    EXPECT_EQ(cell(1, ColTranslation), "t1");
}

TEST_F(Editor, WithNoSelectedRowNothingOpensAndNothingTypedGoesAstray)
{
    showActive();
    fill(2);
    table->clearSelection();
    table->setFocus();
    pointAt(0, ColWord);
    QTest::keyClick(table, Qt::Key_F2);
    EXPECT_EQ(table->editRow(), -1);
    EXPECT_EQ(wordBox(), nullptr);
    EXPECT_EQ(focused(), table);
    QTest::keyClicks(table, "lost");
    EXPECT_EQ(cell(0, ColWord), "w0");
    EXPECT_EQ(cell(1, ColWord), "w1");
}

TEST_F(Editor, LongCellsAreEditedAndSavedWhole)
{
    // A translation longer than a line edit's default limit (32 767), and
    // one longer than an edit box holds (the rest stays after what it holds).
    const int limit = editor::WordTableModel::kEditChars;
    const struct {
        const char *how;
        int length;
        bool atEnd; // type at the end of the box, else at its start
    } cases[] = {
        {"40 000 letters, typed at the end", 40000, true},
        {"40 000 letters, typed at the start", 40000, false},
        {"more than a box holds, typed at the start", limit + 5000, false},
        {"more than a box holds, typed at the end of the box", limit + 5000, true},
    };
    for (const auto &c : cases) {
        std::string picture = "<img src=\"data:image/png;base64,";
        while (int(picture.size()) < c.length - 3)
            picture += char('A' + picture.size() % 26);
        picture += cp("ёЯ") + ">"; // not UTF-8: the table stays Windows-1251
        dir.write("long.txt", "*cat\t" + picture + "\r\ndog\tx\r\n");
        dialogs.fileAnswers = {file("long.txt")};
        clickTool(w->openAction());
        showActive();
        editRow(0, ColTranslation);
        ASSERT_EQ(focused(), translationBox()) << c.how;
        EXPECT_EQ(translationBox()->text().size(), std::min(c.length, limit)) << c.how;
        EXPECT_EQ(cell(0, ColTranslation).size(), c.length) << c.how;
        if (c.atEnd)
            translationBox()->end(false);
        else
            translationBox()->home(false);
        type(translationBox(), "ё");
        QTest::keyClick(translationBox(), Qt::Key_Return);

        dialogs.fileAnswers = {file("saved.txt")};
        clickTool(w->saveAction());
        std::string want = picture;
        want.insert(c.atEnd ? std::min<size_t>(size_t(limit), want.size()) : 0, cp("ё"));
        const std::string saved = bytesOf("saved.txt");
        EXPECT_EQ(saved.size(), want.size() + 14) << c.how;
        EXPECT_TRUE(saved == "*cat\t" + want + "\r\ndog\tx\r\n") << c.how; // not printed: too long
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Editor, TagGoesInAtTheCaretOfTheFocusedField)
{
    showActive();
    fill(2);
    editRow(0, ColTranslation);
    ASSERT_EQ(focused(), translationBox());
    translationBox()->setCursorPosition(1);
    const auto tags = w->panel()->tagMenu()->actions();
    ASSERT_EQ(tags.size(), 18);
    // Each item shows its snippet as it stands, "&nbsp;" too: an "&" in a
    // menu text would mark the next letter as the item's key instead.
    const QStringList snippets = editor::tagMenuItems();
    for (int i = 0; i < 18; ++i) {
        QString shown = tags[i]->text();
        EXPECT_FALSE(shown.remove(QStringLiteral("&&")).contains(u'&')) << i;
        EXPECT_EQ(tags[i]->text().replace(QStringLiteral("&&"), QStringLiteral("&")), snippets[i]) << i;
    }
    // "<br>" (item 13) from the menu, which takes no focus away.
    tags[12]->trigger();
    EXPECT_EQ(translationBox()->text(), "t<br>0");
    EXPECT_EQ(translationBox()->cursorPosition(), 5);
    EXPECT_EQ(cell(0, ColTranslation), "t<br>0");

    // A selection is not replaced: the text goes in at its start.
    translationBox()->setSelection(0, 2);
    tags[9]->trigger(); // "<b></b>"
    EXPECT_EQ(translationBox()->text(), "<b></b>t<br>0");
    EXPECT_EQ(translationBox()->cursorPosition(), 7);
    tags[6]->trigger(); // "&nbsp;"
    EXPECT_EQ(translationBox()->text(), "<b></b>&nbsp;t<br>0");

    // The mask field.
    mask->setText("%w%t");
    mask->setFocus();
    mask->setCursorPosition(2);
    tags[17]->trigger();
    EXPECT_EQ(mask->text(), "%w<img src...>%t");
    EXPECT_EQ(mask->cursorPosition(), 14);

    // None of the three focused: nothing changes.
    table->setFocus();
    w->panel()->insertText("<hr>");
    EXPECT_EQ(mask->text(), "%w<img src...>%t");
    EXPECT_EQ(cell(0, ColTranslation), "<b></b>&nbsp;t<br>0");
    EXPECT_EQ(cell(0, ColWord), "w0");

    // From a field on to the tool bar with the keyboard: the tag goes into
    // the field left, which takes the focus back.
    editRow(1, ColWord);
    ASSERT_EQ(focused(), wordBox());
    wordBox()->setCursorPosition(2);
    w->toolButton(w->htmlAction())->setFocus();
    ASSERT_EQ(focused(), w->toolButton(w->htmlAction()));
    tags[12]->trigger();
    EXPECT_EQ(cell(1, ColWord), "w1<br>");
    EXPECT_EQ(focused(), wordBox());
}

TEST_F(Editor, CtrlZTakesAnInsertedTagBack)
{
    showActive();
    fill(2);
    editRow(1, ColWord);
    QTest::keyClicks(wordBox(), "ab");
    mask->setText("%w\t%t");
    const QAction *bold = w->panel()->tagMenu()->actions()[9]; // "<b></b>"
    const struct {
        const char *field;
        QLineEdit *edit;
        QString before;
        int caret;
        QString inserted;
    } cases[] = {
        {"word box", wordBox(), "w1ab", 2, "w1<b></b>ab"},
        {"translation box", translationBox(), "t1", 2, "t1<b></b>"},
        {"mask field", mask, "%w\t%t", 3, "%w\t<b></b>%t"},
    };
    for (const auto &c : cases) {
        c.edit->setFocus();
        c.edit->setCursorPosition(c.caret);
        const_cast<QAction *>(bold)->trigger();
        EXPECT_EQ(c.edit->text(), c.inserted) << c.field;
        QTest::keyClick(c.edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(c.edit->text(), c.before) << c.field;
        EXPECT_EQ(c.edit->cursorPosition(), c.caret) << c.field;
        // Ctrl+Y (or Ctrl+Shift+Z) puts it in again.
        QTest::keyClick(c.edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(c.edit->text(), c.inserted) << c.field;
        QTest::keyClick(c.edit, Qt::Key_Z, Qt::ControlModifier);
    }
    // The cells follow the boxes.
    EXPECT_EQ(cell(1, ColWord), "w1ab");
    EXPECT_EQ(cell(1, ColTranslation), "t1");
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
        {"utf8.txt",
         "\xEF\xBB\xBF"
         "apple\t\xD1\x8F\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE\r\n*\xC4\x81\tx\r\n",
         ""},
        {"mask.html", "{<b>%w</b>\t" + cp("— %t") + "}\r\n*a\tb\r\nc\t" + cp("д") + "\r\n", "<b>%w</b>\t— %t"},
        {"linux.txt", "{%w\t%t}\n*apple\t" + cp("яблоко") + "\n\t\na\tb\tc\n", "%w\t%t"},
        {"linux-utf8.txt",
         "\xEF\xBB\xBF"
         "apple\t\xD1\x8F\n*\xC4\x81\tx\n",
         ""},
    };
    for (const auto &c : cases) {
        dir.write(c.name, c.bytes);
        dialogs.fileAnswers = {file(c.name), file("out.txt")};
        dialogs.messageAnswers = {MsgResult::No}; // the mask cleared below is a change
        clickTool(w->openAction());
        if (*c.mask)
            EXPECT_EQ(mask->text(), QString::fromUtf8(c.mask));
        EXPECT_EQ(cell(0, ColNumber), "1");
        clickTool(w->saveAction());
        EXPECT_EQ(bytesOf("out.txt"), c.bytes) << c.name;
        mask->clear();
    }
    // No box but the question about the cleared masks.
    for (const auto &m : dialogs.messages)
        EXPECT_TRUE(m.text.startsWith("Сохранить изменения")) << m.text.toStdString();
    const auto &r = dialogs.fileRequests[0];
    EXPECT_EQ(r.filter, "Файлы HTML(*.html;*.htm)|*.html;*.htm|Текстовые файлы(*.txt)|*.txt|Все файлы|*.*");
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_TRUE(r.startFolder.isEmpty());
    EXPECT_TRUE(r.defaultExtension.isEmpty());
    EXPECT_TRUE(dialogs.fileRequests[1].overwritePrompt);
}

TEST_F(Editor, OpeningWhatHoldsNoWordsChangesNothingAndSaysWhy)
{
    fill(2);
    mask->setText("keep");
    dir.write("none.txt", "one\r\ntwo\r\n");
    dir.write("maskonly.txt", "{%w\t%t}\r\n");
    dir.write("nomask.txt", "x\ty\r\n");
    dialogs.fileAnswers = {"", file("none.txt"), file("maskonly.txt"), file("missing.txt")};
    dialogs.messageAnswers = {MsgResult::No}; // the rows filled are not saved, and kept
    for (int i = 0; i < 4; ++i) {
        clickTool(w->openAction());
        EXPECT_EQ(table->rows()->size(), 2) << i;
        EXPECT_EQ(mask->text(), "keep") << i;
        EXPECT_EQ(cell(0, ColWord), "w0") << i;
    }
    // The question once, then why each file changed nothing.
    ASSERT_EQ(dialogs.messages.size(), 4u);
    for (int i : {1, 2}) {
        const QString &text = dialogs.messages[i].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("В файле «%1» нет ни одной строки словаря; таблица не изменена.")
                                        .arg(file(i == 1 ? "none.txt" : "maskonly.txt"))))
            << text.toStdString();
        EXPECT_TRUE(text.contains("Каждая строка словаря — слово, знак табуляции")) << text.toStdString();
        EXPECT_EQ(dialogs.messages[i].icon, MsgIcon::Warning);
    }
    EXPECT_TRUE(dialogs.messages[3].text.startsWith(QStringLiteral("Файл «%1» не открыт: ").arg(file("missing.txt"))))
        << dialogs.messages[3].text.toStdString();
    // A dictionary without a mask line keeps the typed mask.
    dialogs.fileAnswers = {file("nomask.txt")};
    clickTool(w->openAction());
    EXPECT_EQ(table->rows()->size(), 1);
    EXPECT_EQ(mask->text(), "keep");
    EXPECT_EQ(dialogs.messages.size(), 4u);
}

TEST_F(Editor, IncompleteMaskAsksBeforeAnythingIsWritten)
{
    fill(1);
    mask->setText("%w %t");
    dialogs.messageAnswers = {MsgResult::No};
    clickTool(w->saveAction());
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
    clickTool(w->saveAction());
    EXPECT_EQ(bytesOf("d.txt"), "{%w %t}\r\nw0\tt0\r\n");

    // Reading it back drops that mask line: the field keeps its text.
    mask->setText("other");
    dialogs.fileAnswers = {file("d.txt")};
    dialogs.messageAnswers = {MsgResult::No}; // about the mask changed
    clickTool(w->openAction());
    EXPECT_EQ(mask->text(), "other");

    // A complete mask and an empty one are not questioned.
    for (const char *m : {"<i>%t</i>\t%w", ""}) {
        mask->setText(m);
        dialogs.fileAnswers = {file("e.txt")};
        clickTool(w->saveAction());
    }
    EXPECT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(bytesOf("e.txt"), "w0\tt0\r\n");
}

// The dialog gives a link's path: the file behind it gets the rows, the link
// stays a link.
TEST_F(Editor, SavingThroughALinkWritesTheFileItLeadsTo)
{
    fill(1);
    std::filesystem::create_directory(dir.file("real"));
    dir.write("real/d.txt", "old\tfile\r\n");
    std::filesystem::create_symlink("real/d.txt", dir.file("link.txt"));
    dialogs.fileAnswers = {file("link.txt")};
    files->saveDictionary();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.txt")));
    EXPECT_EQ(bytesOf("real/d.txt"), "w0\tt0\r\n");
}

TEST_F(Editor, FailedSaveSaysWhichFileAndWhyAndKeepsTheOldOne)
{
    fill(1);
    dir.write("keep.txt", "old\tfile\r\n");
    auto text = [](const QString &path, const char *why) {
        return "Не удалось сохранить файл\n" + path + "\n\nПричина: " + QString::fromUtf8(why) +
               ".\nФайл на диске не изменён.";
    };
    const QString missing = file("no/such/folder/d.txt");
    const QString folder = QString::fromStdString(dir.path());
    std::filesystem::create_symlink("circle.txt", dir.file("circle.txt"));
    const QString circle = file("circle.txt");
    auto dictionary = [this] { files->saveDictionary(); };
    auto wordsHalf = [this] { files->saveWordsHalf(); };
    auto translationsHalf = [this] { files->saveTranslationsHalf(); };
    const struct {
        const char *how;
        QString path;
        std::function<void()> save;
        QString message;
    } cases[] = {
        {"no such folder", missing, dictionary,
         text(missing, "в папке нельзя создать файл: нет такого файла или папки")},
        {"a folder", folder, dictionary, text(folder, "по этому пути находится папка")},
        {"a half into no folder", missing, wordsHalf,
         text(missing, "в папке нельзя создать файл: нет такого файла или папки")},
        {"a half into a folder", folder, translationsHalf, text(folder, "по этому пути находится папка")},
        {"a link to itself", circle, dictionary,
         text(circle, "файл нельзя заменить: символические ссылки замкнуты в круг")},
    };
    for (const auto &c : cases) {
        dialogs.messages.clear();
        dialogs.fileAnswers = {c.path};
        c.save();
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.how;
        EXPECT_EQ(dialogs.messages[0].text, c.message) << c.how;
        EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error) << c.how;
        EXPECT_EQ(dialogs.messages[0].title, "Заучник") << c.how;
        EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok) << c.how;
    }
    EXPECT_EQ(bytesOf("keep.txt"), "old\tfile\r\n");
}

// Letters Windows-1251 has not stay letters in the table, and the table is
// saved in UTF-8 then; a table whose letters all fit is saved in Windows-1251.
TEST_F(Editor, TypedLettersOutsideTheCodePageStayLettersAndAreSavedInUtf8)
{
    showActive();
    fill(1);
    editRow(0, ColTranslation);
    translationBox()->clear();
    type(translationBox(), "кот");
    QTest::keyClick(translationBox(), Qt::Key_Return);
    dialogs.fileAnswers = {file("c.txt")};
    clickTool(w->saveAction());
    EXPECT_EQ(bytesOf("c.txt"), "w0\t" + cp("кот") + "\r\n");
    // A letter of the mask's counts too.
    mask->setText("%w\t%t ǅ");
    dialogs.fileAnswers = {file("m.txt")};
    clickTool(w->saveAction());
    EXPECT_EQ(bytesOf("m.txt"), "{%w\t%t \xC7\x85}\r\nw0\t\xD0\xBA\xD0\xBE\xD1\x82\r\n");
    mask->clear();
    editRow(0, ColWord);
    wordBox()->clear();
    type(wordBox(), "ā日");
    QTest::keyClick(wordBox(), Qt::Key_Return);
    EXPECT_EQ(cell(0, ColWord), "ā日"); // no reference once the edit box closes
    EXPECT_EQ(cell(0, ColTranslation), "кот");
    dialogs.fileAnswers = {file("d.txt")};
    clickTool(w->saveAction());
    EXPECT_EQ(bytesOf("d.txt"), "\xC4\x81\xE6\x97\xA5\t\xD0\xBA\xD0\xBE\xD1\x82\r\n");

    // A UTF-8 dictionary stays UTF-8 with what is typed into it.
    dir.write("u.txt", "a\t\xD1\x8F\r\n");
    dialogs.fileAnswers = {file("u.txt"), file("u2.txt")};
    clickTool(w->openAction());
    editRow(0, ColWord);
    type(wordBox(), "ā");
    mask->clear();
    clickTool(w->saveAction());
    EXPECT_EQ(bytesOf("u2.txt"), "a\xC4\x81\t\xD1\x8F\r\n");
}

// A file written on Linux keeps its LF line ends through an edit, a save and
// its halves; what is typed is saved so that it reads back as typed.
TEST_F(Editor, ALinuxFileIsSavedBackWithItsLineEnds)
{
    showActive();
    dir.write("linux.txt", "{<b>%w</b>\t%t}\ncat\t" + cp("кошка") + "\ndog\t" + cp("собака") + "\n");
    dialogs.fileAnswers = {file("linux.txt")};
    clickTool(w->openAction());
    ASSERT_EQ(cell(1, ColTranslation), "собака");
    editRow(1, ColWord);
    wordBox()->clear();
    QTest::keyClicks(wordBox(), "*dog");
    wordBox()->insert(QStringLiteral("\ts")); // as a paste puts it (the Tab key moves the focus)
    QTest::keyClick(wordBox(), Qt::Key_Return);
    clickTool(w->addRowAction());
    table->rows()->setCellText(2, ColWord, QStringLiteral("mouse"));
    dialogs.fileAnswers = {file("saved.txt")};
    clickTool(w->saveAction());
    EXPECT_TRUE(dialogs.messages.empty());
    const std::string saved =
        "{<b>%w</b>\t%t}\ncat\t" + cp("кошка") + "\n&#42;dog&#9;s\t" + cp("собака") + "\nmouse\t\n";
    EXPECT_EQ(bytesOf("saved.txt"), saved);

    dialogs.fileAnswers = {file("w.txt"), file("t.txt")};
    files->saveMenu()->actions()[1]->trigger();
    files->saveMenu()->actions()[2]->trigger();
    EXPECT_EQ(bytesOf("w.txt"), "cat\n&#42;dog\ts\nmouse\n");
    EXPECT_EQ(bytesOf("t.txt"), cp("кошка") + "\n" + cp("собака") + "\n\n");

    // Opened again, the rows are the rows saved; a new table writes CR LF.
    dialogs.fileAnswers = {file("saved.txt"), file("again.txt")};
    clickTool(w->openAction());
    EXPECT_EQ(cell(1, ColWord), "&#42;dog&#9;s");
    EXPECT_FALSE(table->rows()->flag(1));
    clickTool(w->saveAction());
    EXPECT_EQ(bytesOf("again.txt"), saved);

    editor::EditorWindow fresh(nullptr, dialogs, settingsFile);
    editor::WordTable *freshTable = fresh.panel()->table();
    freshTable->addRow();
    freshTable->rows()->setCellText(0, ColWord, QStringLiteral("a"));
    dialogs.fileAnswers = {file("new.txt")};
    fresh.panel()->files()->saveDictionary();
    EXPECT_EQ(bytesOf("new.txt"), "a\t\r\n");
}

TEST_F(Editor, HalvesSplitAndJoinBackByteForByte)
{
    const std::string original =
        "{%w\t%t}\r\n*cat\t" + cp("кошка") + "\r\ndog\t" + cp("собака") + "\r\n\t\r\n" + "x\ty\tz\r\n";
    dir.write("d.txt", original);
    dialogs.fileAnswers = {file("d.txt"), file("w.txt"), file("t.txt")};
    files->openMenu()->actions()[0]->trigger();
    files->saveMenu()->actions()[1]->trigger();
    files->saveMenu()->actions()[2]->trigger();
    EXPECT_EQ(bytesOf("w.txt"), "*cat\r\ndog\r\n\r\nx\r\n");
    EXPECT_EQ(bytesOf("t.txt"), "*" + cp("кошка") + "\r\n" + cp("собака") + "\r\n\r\ny\tz\r\n");

    dialogs.messageAnswers = {MsgResult::Yes};
    clickTool(w->clearAction());
    dialogs.fileAnswers = {file("t.txt"), file("w.txt"), file("joined.txt")};
    files->openMenu()->actions()[2]->trigger();
    EXPECT_EQ(cell(3, ColNumber), "4");
    files->openMenu()->actions()[1]->trigger();
    files->saveMenu()->actions()[0]->trigger();
    EXPECT_EQ(bytesOf("joined.txt"), original);

    const char *titles[] = {"Открытие словаря",
                            "Сохранение полусловаря слов",
                            "Сохранение полусловаря переводов",
                            "Открытие полусловаря переводов",
                            "Открытие полусловаря слов",
                            "Сохранение словаря"};
    ASSERT_EQ(dialogs.fileRequests.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(dialogs.fileRequests[i].title, QString::fromUtf8(titles[i]));
}

TEST_F(Editor, DictionaryBuiltFromNothingLoadsForALesson)
{
    showActive();
    const char *pairs[][2] = {{"cat", "кошка"}, {"dog", "собака"}, {"mouse", "мышь"}};
    for (int i = 0; i < 3; ++i) {
        clickTool(w->addRowAction());
        select(i);
        pointAt(i, ColWord);
        doubleClick(i, ColWord);
        ASSERT_EQ(focused(), wordBox());
        QTest::keyClicks(wordBox(), pairs[i][0]);
        translationBox()->setFocus();
        type(translationBox(), QString::fromUtf8(pairs[i][1]));
        QTest::keyClick(translationBox(), Qt::Key_Return);
    }
    // Mark the first and the last line with their boxes.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->maskBoxRect(0).center());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->maskBoxRect(2).center());
    mask->setFocus();
    QTest::keyClicks(mask, "<b>%w</b>");
    QTest::keyClick(mask, Qt::Key_Tab);
    QTest::keyClicks(mask, "<i>%t</i>");
    dialogs.fileAnswers = {file("new.html")};
    clickTool(w->saveAction());
    EXPECT_TRUE(dialogs.messages.empty());

    dictionary::Dictionary d;
    ASSERT_EQ(dictionary::loadDictionary(dir.file("new.html"), d), dictionary::LoadStatus::Ok);
    EXPECT_EQ(d.mask, "<b>%w</b>\t<i>%t</i>");
    EXPECT_EQ(d.lineStrings(),
              (std::vector<std::string>{"*cat\t" + cp("кошка"), "dog\t" + cp("собака"), "*mouse\t" + cp("мышь")}));
}

// The title names the file and marks unsaved changes; Ctrl+S saves to the
// file the table came from without asking; opening another file with
// changes unsaved asks first, and Cancel opens nothing.
TEST_F(Editor, PlainSaveNamesTheFileAndUnsavedChangesAreAskedAbout)
{
    showActive();
    EXPECT_EQ(w->windowTitle(), "Редактор словарей");
    dir.write("d.txt", "a\tb\r\n");
    dialogs.fileAnswers = {file("d.txt")};
    QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(table->rows()->size(), 1);
    EXPECT_EQ(w->windowTitle(), "Редактор словарей — d.txt");
    table->rows()->setCellText(0, ColWord, "x");
    EXPECT_EQ(w->windowTitle(), "Редактор словарей — d.txt*");
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.fileRequests.size(), 1u); // only the open's
    EXPECT_EQ(bytesOf("d.txt"), "x\tb\r\n");
    EXPECT_EQ(w->windowTitle(), "Редактор словарей — d.txt");

    // Insert adds a row, selected; Cancel at the question keeps everything.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Insert);
    ASSERT_EQ(table->rows()->size(), 2);
    EXPECT_EQ(table->selectedRow(), 1);
    dialogs.messageAnswers = {MsgResult::Cancel};
    QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Сохранить изменения в «d.txt»?");
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(table->rows()->size(), 2);
    // "Да" saves them first, then the other file opens.
    dir.write("e.txt", "c\td\r\n");
    dialogs.messageAnswers = {MsgResult::Yes};
    dialogs.fileAnswers = {file("e.txt")};
    QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(bytesOf("d.txt"), "x\tb\r\n\t\r\n");
    EXPECT_EQ(w->windowTitle(), "Редактор словарей — e.txt");
    EXPECT_EQ(cell(0, ColWord), "c");

    // A new table asks where at Ctrl+S; Ctrl+Shift+S always asks.
    dialogs.messageAnswers = {MsgResult::Yes};
    clickTool(w->clearAction());
    EXPECT_EQ(w->windowTitle(), "Редактор словарей — e.txt*");
    dialogs.fileAnswers = {file("f.txt")};
    QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_EQ(w->windowTitle(), "Редактор словарей — f.txt");
}

// Unsaved rows are asked about before the program ends by the user's hand:
// closing the main window or "Выход"; Cancel keeps the program running.
TEST_F(Editor, TheProgramDoesNotEndOverUnsavedRowsUnlessTheUserSaysSo)
{
    w.reset();
    app::Program program(services(), folders, setup());
    editor::EditorWindow *editor = program.editorWindow();
    program.mainWindow().show();
    editor->showEditor();
    editor->panel()->table()->addRow();
    for (int how = 0; how < 2; ++how) {
        dialogs.messages.clear();
        dialogs.messageAnswers = {MsgResult::Cancel};
        if (how == 0)
            program.mainWindow().close();
        else
            program.engine()->quitProgram();
        EXPECT_TRUE(program.mainWindow().isVisible()) << how;
        ASSERT_EQ(dialogs.messages.size(), 1u) << how;
        EXPECT_EQ(dialogs.messages[0].text, "Сохранить изменения в «новый словарь»?") << how;
    }
    dialogs.messages.clear();
    dialogs.messageAnswers = {MsgResult::No};
    program.mainWindow().close();
    EXPECT_FALSE(program.mainWindow().isVisible());
    EXPECT_EQ(dialogs.messages.size(), 1u);
}
