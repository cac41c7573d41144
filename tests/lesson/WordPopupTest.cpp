// The word pop-up's window, strip, buttons and persistence (no web page: see WordPopupX11Test).
#include "lesson/WordPopup.h"
#include "app/ProgramFolders.h"
#include "files/Codec.h"
#include "files/IniFile.h"
#include "lesson/WordPopupStrip.h"
#include "support/Doubles.h"
#include "web/HtmlView.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::GuiTest;

namespace {

class WordPopup : public GuiTest {};

TEST_F(WordPopup, IsAHiddenFramelessToolWindowOnTopWithoutTheWebEngineYet)
{
    QWidget owner;
    lesson::WordPopup p(&owner, pages, speech, settingsFile);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.windowTitle(), "popup");
    const Qt::WindowFlags f = p.windowFlags();
    EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Tool); // no taskbar entry
    EXPECT_TRUE(f & Qt::FramelessWindowHint);
    EXPECT_TRUE(f & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(p.geometry(), QRect(35, 105, 430, 220));
    EXPECT_EQ(p.view()->view(), nullptr); // started by the first word
    EXPECT_EQ(settingsText(), "");
}

TEST_F(WordPopup, TheStripHoldsTheCountsAndTheButtonsAtItsRightEnd)
{
    QWidget owner;
    lesson::WordPopup p(&owner, pages, speech, settingsFile);
    p.show();
    for (int width : {430, 700}) {
        p.resize(width, 300);
        QApplication::processEvents();
        lesson::WordPopupStrip *s = p.strip();
        const int inner = width - 2 * lesson::WordPopup::kBorder;
        EXPECT_EQ(s->geometry(), QRect(3, 300 - 3 - 30, inner, 30)) << width;
        EXPECT_EQ(p.view()->geometry(), QRect(3, 3, inner, 300 - 6 - 30)) << width;
        EXPECT_EQ(s->closeButton()->geometry(), QRect(inner - 65, 0, 65, 30));
        EXPECT_EQ(s->nextButton()->geometry(), QRect(inner - 160, 0, 95, 30));
    }
    EXPECT_EQ(p.strip()->closeButton()->text(), "Закрыть");
    EXPECT_EQ(p.strip()->nextButton()->text(), "Новое слово");
    EXPECT_EQ(p.strip()->countsLabel()->pos(), QPoint(5, 7));
    EXPECT_EQ(p.strip()->countsLabel()->font().pixelSize(), 13); // 10 points at 96 dpi
}

TEST_F(WordPopup, CountsLineShowsTheCountsOfTheWord)
{
    lesson::WordPopupStrip s(nullptr);
    EXPECT_EQ(s.countsLabel()->text(), "Всего слов: ; осталось:");
    s.setCounts(120, 119);
    EXPECT_EQ(s.countsLabel()->text(), "Всего слов: 120; осталось: 119");
    EXPECT_GE(s.countsLabel()->width(), s.countsLabel()->sizeHint().width());
}

TEST_F(WordPopup, CloseHidesThenTellsNewWordOnlyAsksAndAltF4TellsNobody)
{
    QWidget owner;
    lesson::WordPopup p(&owner, pages, speech, settingsFile);
    int closed = 0, next = 0;
    bool hiddenWhenTold = false;
    QObject::connect(&p, &lesson::WordPopup::closed, [&] {
        ++closed;
        hiddenWhenTold = !p.isVisible();
    });
    QObject::connect(&p, &lesson::WordPopup::nextWordRequested, [&] { ++next; });

    p.show();
    QTest::mouseClick(p.strip()->nextButton(), Qt::LeftButton);
    EXPECT_EQ(next, 1);
    EXPECT_TRUE(p.isVisible());

    QTest::mouseClick(p.strip()->closeButton(), Qt::LeftButton);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(hiddenWhenTold);

    p.show();
    EXPECT_TRUE(p.close()); // what the window manager's close (Alt+F4) does
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(next, 1);
}

TEST_F(WordPopup, PressingTheStripOrTheCountsStartsADrag)
{
    lesson::WordPopupStrip s(nullptr);
    s.resize(424, 30);
    QSignalSpy drag(&s, &lesson::WordPopupStrip::dragStarted);
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(200, 15));
    QTest::mousePress(s.countsLabel(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(drag.count(), 2);
    QTest::mouseClick(s.closeButton(), Qt::LeftButton);
    QTest::mousePress(&s, Qt::RightButton, {}, QPoint(200, 15));
    EXPECT_EQ(drag.count(), 2);
}

TEST_F(WordPopup, TheBorderResizesFromEachEdgeAndCorner)
{
    QWidget owner;
    lesson::WordPopup p(&owner, pages, speech, settingsFile);
    p.resize(430, 220);
    struct {
        QPoint at;
        Qt::Edges edges;
    } cases[] = {
        {{0, 100}, Qt::LeftEdge},
        {{429, 100}, Qt::RightEdge},
        {{200, 0}, Qt::TopEdge},
        {{200, 219}, Qt::BottomEdge},
        {{1, 1}, Qt::LeftEdge | Qt::TopEdge},
        {{428, 218}, Qt::RightEdge | Qt::BottomEdge},
        {{2, 217}, Qt::LeftEdge | Qt::BottomEdge},
        {{427, 0}, Qt::RightEdge | Qt::TopEdge},
        {{200, 100}, {}},
        {{3, 3}, {}},
    };
    for (auto &c : cases)
        EXPECT_EQ(p.edgesAt(c.at), c.edges) << c.at.x() << "," << c.at.y();
}

TEST_F(WordPopup, KeepsItsPlaceAndSizeBetweenRunsEvenPartlyOffScreen)
{
    writeSettings("[\xD4\xEE\xF0\xEC\xE0]\r\nwLeft=-440\r\nwTop=560\r\nwWidth=500\r\nwHeight=260\r\n");
    {
        QWidget owner;
        lesson::WordPopup p(&owner, pages, speech, settingsFile);
        EXPECT_EQ(p.geometry(), QRect(-440, 560, 500, 260));
        p.setGeometry(10, 20, 600, 300);
    }
    files::IniFile ini = settingsFile.file();
    EXPECT_EQ(ini.readInteger("Форма", "wLeft", 0), 10);
    EXPECT_EQ(ini.readInteger("Форма", "wTop", 0), 20);
    EXPECT_EQ(ini.readInteger("Форма", "wWidth", 0), 600);
    EXPECT_EQ(ini.readInteger("Форма", "wHeight", 0), 300);
}

} // namespace
