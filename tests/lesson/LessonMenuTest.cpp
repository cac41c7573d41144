// The tray menu: its items in order, its switches stored and read back, the speak item's state, the pause's items.
#include "lesson/LessonMenu.h"
#include "app/ProgramRun.h"
#include "support/Doubles.h"
#include "support/Text.h"

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using testsupport::cp;

class LessonMenu : public testsupport::GuiTest {
protected:
    void settings(const char *utf8) { writeSettings(cp(utf8)); }

    QWidget owner;
    lesson::LessonMenu menu{&owner, settingsFile, speech};
};

TEST_F(LessonMenu, HasItsFirstItemInBoldItsAdditionsNextAndExitLast)
{
    EXPECT_EQ(menu.menu()->parentWidget(), &owner);
    const QList<QAction *> a = menu.menu()->actions();
    ASSERT_EQ(a.size(), 12);
    EXPECT_EQ(a[0], menu.newWordAction());
    EXPECT_EQ(a[0]->text(), "Показать новое слово");
    EXPECT_EQ(menu.menu()->defaultAction(), a[0]);
    EXPECT_TRUE(a[1]->isSeparator());
    EXPECT_EQ(a[2], menu.showProgramAction());
    EXPECT_EQ(a[2]->text(), "Показать программу");

    // The additions: three switches, the pause and the statistics, the quiet one on by default.
    EXPECT_TRUE(a[3]->isSeparator());
    EXPECT_EQ(a[4], menu.speakAction());
    EXPECT_EQ(a[4]->text(), "Произносить слова");
    EXPECT_EQ(a[5], menu.speakBothAction());
    EXPECT_EQ(a[5]->text(), "Произносить и перевод");
    for (QAction *speak : {a[4], a[5]}) {
        EXPECT_TRUE(speak->isCheckable());
        EXPECT_FALSE(speak->isChecked());
    }
    EXPECT_EQ(a[6], menu.quietAction());
    EXPECT_EQ(a[6]->text(), "Не мешать в полноэкранном режиме");
    EXPECT_TRUE(a[6]->isCheckable());
    EXPECT_TRUE(a[6]->isChecked());
    EXPECT_EQ(a[7]->text(), "Пауза");
    ASSERT_EQ(a[7]->menu(), menu.pauseMenu());
    EXPECT_EQ(a[8], menu.statisticsAction());
    EXPECT_EQ(a[8]->text(), "Статистика");

    // Spaced repetition, off by default.
    EXPECT_EQ(a[9], menu.spacedAction());
    EXPECT_EQ(a[9]->text(), "Интервальное повторение");
    EXPECT_TRUE(a[9]->isCheckable());
    EXPECT_FALSE(a[9]->isChecked());

    // "Выход" last, below a separator.
    EXPECT_TRUE(a[10]->isSeparator());
    EXPECT_EQ(a[11], menu.exitAction());
    EXPECT_EQ(a[11]->text(), "Выход");
    const QList<QAction *> p = menu.pauseMenu()->actions();
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p[0]->text(), "на 15 минут");
    EXPECT_EQ(p[1]->text(), "на час");
    EXPECT_EQ(p[2]->text(), "до завтра");
    EXPECT_TRUE(p[3]->isSeparator());
    EXPECT_EQ(p[4], menu.resumeAction());
    EXPECT_EQ(p[4]->text(), "Продолжить");
    EXPECT_FALSE(p[4]->isEnabled()); // nothing to go on from

    // "Продолжить" follows the pause.
    menu.setPaused(true);
    EXPECT_TRUE(p[4]->isEnabled());
    menu.setPaused(false);
    EXPECT_FALSE(p[4]->isEnabled());
}

// The switches are written as they are clicked and read back at the next lesson.
TEST_F(LessonMenu, TheSwitchesAreStoredAndComeBack)
{
    struct {
        const char *stored;
        bool speak;
        bool quiet;
    } cases[] = {
        {"", false, true},
        {"[Дополнительно]\r\nПроизносить=1\r\nНе мешать в полноэкранном режиме=0\r\n", true, false},
        {"[Дополнительно]\r\nПроизносить=\r\nНе мешать в полноэкранном режиме=\r\n", false, true},
        {"[Дополнительно]\r\nПроизносить=да\r\nНе мешать в полноэкранном режиме=нет\r\n", false, false},
        {"[Дополнительно]\r\nПроизносить=2\r\nНе мешать в полноэкранном режиме=1\r\n", false, true},
    };
    for (auto &c : cases) {
        settings((std::string("[Настройки времени]\r\nПоказ=2\r\n") + c.stored).c_str());
        menu.restoreSwitches();
        EXPECT_EQ(menu.speakAction()->isChecked(), c.speak) << c.stored;
        EXPECT_EQ(menu.quietAction()->isChecked(), c.quiet) << c.stored;
    }

    settings("[Настройки времени]\r\nПоказ=2\r\n");
    menu.restoreSwitches();
    std::vector<bool> quiet;
    QObject::connect(&menu, &lesson::LessonMenu::quietSwitched, [&](bool on) { quiet.push_back(on); });
    menu.speakAction()->trigger();
    menu.quietAction()->trigger();
    EXPECT_EQ(quiet, std::vector<bool>{false});
    EXPECT_EQ(settingsText(), cp("[Настройки времени]\r\nПоказ=2\r\n[Дополнительно]\r\nПроизносить=1\r\n"
                                 "Не мешать в полноэкранном режиме=0\r\n"));
    menu.speakAction()->setChecked(false); // whatever the menu shows between lessons
    menu.quietAction()->setChecked(true);
    menu.restoreSwitches();
    EXPECT_TRUE(menu.speakAction()->isChecked());
    EXPECT_FALSE(menu.quietAction()->isChecked());
    EXPECT_EQ(quiet, std::vector<bool>{false}); // only a click says so

    // While the program closes a click writes nothing.
    const std::string before = settingsText();
    app::ProgramRun::end();
    menu.speakAction()->trigger();
    menu.quietAction()->trigger();
    EXPECT_EQ(settingsText(), before);
    EXPECT_EQ(quiet, std::vector<bool>{false});
}

// One of the two speech switches at most; "и перевод" is kept beside "Произносить".
TEST_F(LessonMenu, TheWordOrTheWordAndItsTranslationAreSaid)
{
    struct {
        const char *stored;
        bool word, both;
    } cases[] = {
        {"Произносить=1\r\nПроизносить перевод=1\r\n", false, true},
        {"Произносить=0\r\nПроизносить перевод=1\r\n", false, false},
        {"Произносить=1\r\nПроизносить перевод=0\r\n", true, false},
    };
    for (auto &c : cases) {
        settings((std::string("[Дополнительно]\r\n") + c.stored).c_str());
        menu.restoreSwitches();
        EXPECT_EQ(menu.speakAction()->isChecked(), c.word) << c.stored;
        EXPECT_EQ(menu.speakBothAction()->isChecked(), c.both) << c.stored;
        EXPECT_EQ(menu.speaksWords(), c.word || c.both) << c.stored;
    }
    const int prepared = speech.prepared;
    menu.speakBothAction()->trigger(); // from "слова" to "и перевод"
    EXPECT_FALSE(menu.speakAction()->isChecked());
    EXPECT_EQ(settingsText(), cp("[Дополнительно]\r\nПроизносить=1\r\nПроизносить перевод=1\r\n"));
    EXPECT_EQ(speech.prepared, prepared + 1); // the synthesizer starts before the first word comes
    menu.speakBothAction()->trigger(); // off: nothing is said
    EXPECT_FALSE(menu.speaksWords());
    EXPECT_EQ(settingsText(), cp("[Дополнительно]\r\nПроизносить=0\r\nПроизносить перевод=0\r\n"));

    // What was left unsaid shows in both items' tooltips.
    menu.setSpeechNote("Нет голоса для языка: немецкий");
    EXPECT_EQ(menu.speakAction()->toolTip(), "Нет голоса для языка: немецкий");
    EXPECT_EQ(menu.speakBothAction()->toolTip(), "Нет голоса для языка: немецкий");
}

TEST_F(LessonMenu, WithoutASpeechEngineTheSpeakItemIsDisabledAndSaysWhy)
{
    settings("[Настройки времени]\r\nПоказ=2\r\n[Дополнительно]\r\nПроизносить=1\r\n");
    speech.reason = "В системе нет синтезатора речи";
    menu.restoreSwitches();
    EXPECT_TRUE(menu.speaksWords()); // not known before the menu opens
    emit menu.menu()->aboutToShow();
    EXPECT_FALSE(menu.speakAction()->isEnabled());
    EXPECT_EQ(menu.speakAction()->toolTip(), "В системе нет синтезатора речи");
    EXPECT_TRUE(menu.menu()->toolTipsVisible());
    EXPECT_TRUE(menu.speakAction()->isChecked()); // the stored choice stays
    EXPECT_FALSE(menu.speaksWords());

    speech.reason.clear(); // installed meanwhile
    emit menu.menu()->aboutToShow();
    EXPECT_TRUE(menu.speakAction()->isEnabled());
    EXPECT_EQ(menu.speakAction()->toolTip(), "Произносить слова"); // its name, as every item has
    EXPECT_TRUE(menu.speaksWords());
    menu.speakAction()->trigger();
    EXPECT_FALSE(menu.speaksWords());
}

TEST_F(LessonMenu, EachPauseItemAsksForItsLength)
{
    std::vector<lesson::PauseLength> chosen;
    QObject::connect(&menu, &lesson::LessonMenu::pauseChosen, [&](lesson::PauseLength l) { chosen.push_back(l); });
    for (int i : {0, 1, 2})
        menu.pauseMenu()->actions().at(i)->trigger();
    EXPECT_EQ(chosen, (std::vector<lesson::PauseLength>{lesson::PauseLength::QuarterHour, lesson::PauseLength::Hour,
                                                        lesson::PauseLength::UntilTomorrow}));
    app::ProgramRun::end();
    menu.pauseMenu()->actions().at(0)->trigger();
    EXPECT_EQ(chosen.size(), 3u);
}

} // namespace
