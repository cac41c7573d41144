// The dictionary editor on a real X server with a window manager: coming to the front, real pop-up menus, the keyboard focus, and real clicks on the mask boxes of a scrolled table.
#include "editor/DictionaryEditor.h"
#include "editor/EditorWindow.h"
#include "editor/WordTable.h"
#include "editor/WordTablePanel.h"
#include "files/TextLines.h"
#include "support/Doubles.h"
#include "support/Text.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

using testsupport::waitFor;

namespace {

// Real input through the X server, as a person gives it.
void xdotool(const QStringList &args)
{
    ASSERT_EQ(QProcess::execute("xdotool", args), 0) << args.join(' ').toStdString();
}
QString xprop(const QStringList &args)
{
    QProcess p;
    p.start("xprop", args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
void clickAt(const QPoint &global, int button = 1, int times = 1)
{
    xdotool({"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "--repeat",
             QString::number(times), "--delay", "60", QString::number(button)});
}

class EditorX11 : public testsupport::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        owner = std::make_unique<QWidget>();
        owner->setWindowTitle("owner");
        owner->setGeometry(600, 400, 300, 200);
        w = new editor::EditorWindow(owner.get(), dialogs, settingsFile);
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
    w->showEditor();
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
    w->showEditor();
    EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == w; }));
    EXPECT_TRUE(w->isVisible());
}

// The editor belongs to its owner's window: the window manager keeps it in
// front of that window even when the owner is clicked and activated.
TEST_F(EditorX11, StaysInFrontOfItsOwnerWhenTheOwnerIsClicked)
{
    owner->show();
    ASSERT_TRUE(waitFor([&] { return owner->windowHandle() && owner->windowHandle()->isExposed(); }));
    w->showEditor();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == w; }));
    const QString transientFor = xprop({"-id", QString::number(w->winId()), "WM_TRANSIENT_FOR"});
    EXPECT_TRUE(transientFor.contains(QString("window id # 0x%1").arg(owner->winId(), 0, 16)))
        << transientFor.toStdString();

    clickAt(owner->mapToGlobal(owner->rect().center()));
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == owner.get(); }));
    QTest::qWait(200); // the window manager restacks after the activation
    // Bottom to top, as the window manager stacks them.
    const QString stacking = xprop({"-root", "_NET_CLIENT_LIST_STACKING"});
    const qsizetype ownerAt = stacking.indexOf(QString("0x%1").arg(owner->winId(), 0, 16));
    const qsizetype editorAt = stacking.indexOf(QString("0x%1").arg(w->winId(), 0, 16));
    ASSERT_GE(ownerAt, 0) << stacking.toStdString();
    EXPECT_GT(editorAt, ownerAt) << stacking.toStdString();
}

TEST_F(EditorX11, TagMenuLeavesTheFocusInTheWordBox)
{
    w->showEditor();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == w; }));
    editor::WordTable *table = w->panel()->table();
    table->addRow();
    table->selectRow(0);
    QCoreApplication::processEvents();
    const QRect cell = table->visualRect(table->rows()->index(0, 2));
    QCursor::setPos(table->viewport()->mapToGlobal(cell.center()));
    table->beginEdit();
    ASSERT_NE(table->wordEditor(), nullptr);
    QLineEdit *box = table->wordEditor();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == box; }));
    QTest::keyClicks(box, "ab");
    box->setCursorPosition(1);

    // "HTML" on the tool bar: the real pop-up menu, an item chosen with the keyboard.
    QTest::mouseClick(w->toolButton(w->htmlAction()), Qt::LeftButton);
    QMenu *menu = w->panel()->tagMenu();
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    EXPECT_EQ(w->focusWidget(), box);
    for (int i = 0; i < 10; ++i) // the tenth item, "<b></b>"
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !menu->isVisible(); }));

    EXPECT_EQ(box->text(), "a<b></b>b");
    EXPECT_EQ(box->cursorPosition(), 8);
    EXPECT_EQ(table->rows()->cellText(0, 2), "a<b></b>b");
    EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == box; }));

    // Ctrl+Z pressed on the keyboard takes the tag back, and only the tag.
    xdotool({"key", "ctrl+z"});
    EXPECT_TRUE(waitFor([&] { return box->text() == "ab"; }));
    EXPECT_EQ(table->rows()->cellText(0, 2), "ab");
}

// 40 rows, every third flagged, scrolled to the end with the wheel, the
// keyboard and the scroll bar; a real click on the box beside a row changes
// that row's flag, and the saved file differs from the opened one in that
// line's "*" alone.
TEST_F(EditorX11, BoxBesideARowTogglesThatRowAfterAnyScroll)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i)
        lines.push_back((i % 3 == 0 ? "*" : "") + testsupport::cp("слово") + std::to_string(i) + "\t" +
                        testsupport::cp("перевод ") + std::to_string(i));
    const std::string opened = dir.write("d40.txt", files::joinLines(lines));

    w->showEditor();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == w; }));
    editor::WordTable *table = w->panel()->table();
    QScrollBar *bar = table->verticalScrollBar();

    enum class Scroll { Wheel, Keyboard, ScrollBar };
    const struct {
        const char *how;
        Scroll scroll;
        int fromBottom; // which whole row, counted up from the last one
    } cases[] = {{"wheel", Scroll::Wheel, 0}, {"keyboard", Scroll::Keyboard, 1}, {"scroll bar", Scroll::ScrollBar, 2}};
    for (const auto &c : cases) {
        dialogs.fileAnswers = {QString::fromStdString(opened)};
        w->openAction()->trigger();
        ASSERT_EQ(table->rows()->size(), 40) << c.how;
        table->selectRow(0);
        table->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(bar->value(), 0) << c.how;

        switch (c.scroll) {
        case Scroll::Wheel: clickAt(table->viewport()->mapToGlobal(table->viewport()->rect().center()), 5, 15); break;
        case Scroll::Keyboard:
            xdotool({"key", "--repeat", "4", "--delay", "60", "Next"}); // Page Down
            break;
        case Scroll::ScrollBar:
            for (int i = 0; i < 10 && bar->value() < bar->maximum(); ++i) {
                QStyleOptionSlider opt;
                opt.initFrom(bar);
                opt.subControls = QStyle::SC_All;
                opt.orientation = bar->orientation();
                opt.minimum = bar->minimum();
                opt.maximum = bar->maximum();
                opt.sliderPosition = opt.sliderValue = bar->value();
                opt.pageStep = bar->pageStep();
                opt.singleStep = bar->singleStep();
                const QRect page =
                    bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddPage, bar);
                if (page.isEmpty())
                    break;
                const int before = bar->value();
                clickAt(bar->mapToGlobal(page.center()));
                waitFor([&] { return bar->value() != before; }, 2000);
            }
            break;
        }
        ASSERT_TRUE(waitFor([&] { return bar->value() == bar->maximum() && bar->maximum() > 0; })) << c.how;

        // The whole rows at the bottom of the viewport.
        const int viewportHeight = table->viewport()->height();
        int last = table->rowAt(viewportHeight - 1);
        if (last < 0 || table->rowViewportPosition(last) + table->rowHeight(last) > viewportHeight)
            --last;
        const int row = last - c.fromBottom;
        ASSERT_GT(row, 20) << c.how;
        const bool was = table->rows()->flag(row);
        const int selected = table->selectedRow();

        clickAt(table->viewport()->mapToGlobal(table->maskBoxRect(row).center()));
        EXPECT_TRUE(waitFor([&] { return table->rows()->flag(row) != was; }, 3000)) << c.how << " row " << row;
        QTest::qWait(300); // anything else the click did has happened
        EXPECT_EQ(table->selectedRow(), selected) << c.how;

        const std::string saved = dir.file("saved.txt");
        dialogs.fileAnswers = {QString::fromStdString(saved)};
        w->saveAction()->trigger();
        const std::vector<std::string> after = files::splitLines(testsupport::readAll(saved));
        ASSERT_EQ(after.size(), lines.size()) << c.how;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (int(i) != row) {
                EXPECT_EQ(after[i], lines[i]) << c.how << " line " << i;
                continue;
            }
            const std::string bare = lines[i][0] == '*' ? lines[i].substr(1) : lines[i];
            EXPECT_EQ(after[i], (was ? "" : "*") + bare) << c.how << " line " << i;
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
}
