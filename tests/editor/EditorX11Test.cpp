// The dictionary editor on a real X server with a window manager: coming to the front, real pop-up menus and the keyboard focus.
#include "editor/WordTable.h"
#include "editor/EditorWindow.h"
#include "editor/WordTablePanel.h"
#include "editor/DictionaryEditor.h"
#include "support/Doubles.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using testsupport::waitFor;

namespace {

class EditorX11 : public testsupport::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        owner = std::make_unique<QWidget>();
        owner->setWindowTitle("owner");
        owner->setGeometry(600, 400, 300, 200);
        w = new editor::EditorWindow(owner.get());
    }
    void TearDown() override
    {
        owner.reset();
        GuiTest::TearDown();
    }
    std::unique_ptr<QWidget> owner;
    editor::EditorWindow *w = nullptr;
};

} // namespace

TEST_F(EditorX11, ShowingBringsItToTheFrontAndClosingGivesTheOwnerBack)
{
    owner->show();
    owner->activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == owner.get(); }));
    w->doShow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == w; }));
    EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(35, 105));

    // The close box only hides it; the window that was active before gets the activation.
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == owner.get(); }));

    // Covered by another window, "Редактор" brings it forward again.
    QWidget other;
    other.setGeometry(0, 0, 800, 600);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &other; }));
    w->doShow();
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == w; }));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(EditorX11, TagMenuLeavesTheFocusInTheWordBox)
{
    w->doShow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == w; }));
    editor::WordTable *table = w->panel->table;
    editor::DictionaryEditor *logic = w->panel->logic;
    table->doAddRow();
    table->selectRow(0);
    QCoreApplication::processEvents();
    const QRect cell = table->visualRect(table->rows()->index(0, 2));
    QCursor::setPos(table->viewport()->mapToGlobal(cell.center()));
    logic->doBeginEdit();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == logic->wordBox; }));
    QTest::keyClicks(logic->wordBox, "ab");
    logic->wordBox->setCursorPosition(1);

    // "HTML" on the tool bar: the real pop-up menu, an item chosen with the keyboard.
    QTest::mouseClick(w->toolButtons[7], Qt::LeftButton);
    QMenu *menu = w->panel->tagMenu;
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    EXPECT_EQ(w->focusWidget(), logic->wordBox);
    for (int i = 0; i < 10; ++i) // the tenth item, "<b></b>"
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !menu->isVisible(); }));

    EXPECT_EQ(logic->wordBox->text(), "a<b></b>b");
    EXPECT_EQ(logic->wordBox->cursorPosition(), 8);
    EXPECT_EQ(table->rows()->cellText(0, 2), "a<b></b>b");
    EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == logic->wordBox; }));
}
