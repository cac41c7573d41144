// A lesson with spaced repetition: off it is the lesson as ever; on, words come as they fall due, answers are written, and a progress file that cannot be used is told of while the lesson goes on.
#include "desktop/TrayPresence.h"
#include "dictionary/Dictionary.h"
#include "files/Random.h"
#include "lesson/LessonEngine.h"
#include "lesson/LessonMenu.h"
#include "lesson/LessonWords.h"
#include "lesson/WordPopupStrip.h"
#include "progress/ProgressStore.h"
#include "support/Doubles.h"
#include "support/Text.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using testsupport::cp;
using testsupport::GuiTest;

namespace {

class SpacedLesson : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        clock.time = QDateTime(QDate(2026, 3, 2), QTime(9, 10));
        main.show();
        engine = std::make_unique<lesson::LessonEngine>(&main, services(), settingsFile, folders, random);
        QObject::connect(engine.get(), &lesson::LessonEngine::wordPicked,
                         [this](const lesson::Word &w) { words.push_back(w.html.toStdString()); });
        QObject::connect(engine.get(), &lesson::LessonEngine::answeringChanged, [this](bool on) { answering = on; });
    }
    void TearDown() override
    {
        engine.reset();
        GuiTest::TearDown();
    }
    QString progressFile() const { return QString::fromStdString(dir.file("Прогресс.sqlite")); }
    QString dictionary(const std::string &bytes)
    {
        return QFileInfo(QString::fromStdString(dir.write("Слова.txt", bytes))).absoluteFilePath();
    }

    QWidget main;
    std::unique_ptr<lesson::LessonEngine> engine;
    std::vector<std::string> words;
    bool answering = false;
};

const std::string kSix = "one\tодин\r\ntwo\tдва\r\nthree\tтри\r\nfour\tчетыре\r\nfive\tпять\r\nsix\tшесть\r\n";

} // namespace

// Off (missing, or 0), a lesson gives exactly the words the list gives, in
// random order without repeats too, and the lesson makes no progress file.
TEST_F(SpacedLesson, OffTheLessonIsAsEverAndNoProgressFileIsMade)
{
    for (const char *stored : {"", "Интервальное повторение=0\r\n"}) {
        SCOPED_TRACE(stored);
        words.clear();
        writeSettings(cp((std::string("[Настройки показа]\r\nВразброс=1\r\nНе повторять=1\r\n[Дополнительно]\r\n") + stored)
                             .c_str()));
        const QString path = dictionary(cp(kSix.c_str()));
        engine->start(path);
        ASSERT_TRUE(engine->inLesson());
        EXPECT_FALSE(answering);
        random.seed(20261218);
        for (int i = 0; i < 6; ++i)
            engine->showNextWord();
        engine->endLesson();

        dictionary::Dictionary loaded;
        dictionary::loadDictionary(dir.file("Слова.txt"), loaded);
        lesson::WordList list(std::move(loaded));
        files::Random same;
        same.seed(20261218);
        std::vector<std::string> expected;
        const settings::DisplayOptions options{.random = true, .noRepeat = true};
        for (int i = 0; i < 6; ++i)
            expected.push_back(list.nextWord(options, same));
        EXPECT_EQ(words, expected);
        EXPECT_FALSE(QFileInfo::exists(progressFile()));
    }
}

// On: new words in file order up to the day's allowance, each answer
// written; then the timer brings nothing and the tooltip says when the next
// word is due; a click brings the soonest; the next day brings what fell due.
TEST_F(SpacedLesson, OnWordsComeAsTheyFallDueAndAnswersAreWritten)
{
    writeSettings(cp("[Дополнительно]\r\nИнтервальное повторение=1\r\nНовых слов в день=2\r\n"));
    const QString path = dictionary(cp(kSix.c_str()));
    engine->start(path);
    ASSERT_TRUE(engine->inLesson());
    EXPECT_TRUE(answering);
    EXPECT_TRUE(engine->lessonMenu()->spacedAction()->isChecked());

    engine->showNextWord(); // "one", new
    ASSERT_EQ(words.size(), 1u);
    EXPECT_NE(words[0].find("one"), std::string::npos);
    engine->answer(true);
    engine->showNextWord(); // "two", new
    ASSERT_EQ(words.size(), 2u);
    EXPECT_NE(words[1].find("two"), std::string::npos);
    engine->answer(false);
    {
        progress::ProgressStore store(progressFile(), progress::ProgressStore::Access::ReadOnly);
        ASSERT_TRUE(store.isOpen()) << store.problem().toStdString();
        const auto answered = store.words(path);
        ASSERT_EQ(answered.size(), 2u);
        EXPECT_EQ(answered[0].identity, "one");
        EXPECT_EQ(answered[0].due, clock.time.addDays(3));
        EXPECT_EQ(answered[1].identity, "two");
        EXPECT_EQ(answered[1].due, clock.time.addDays(1));
    }

    // The allowance spent: the timer brings nothing, the tooltip says when.
    engine->showTimedWord();
    EXPECT_EQ(words.size(), 2u);
    EXPECT_TRUE(engine->trayPresence()->icon()->toolTip().contains("Следующее слово завтра в 09:10"))
        << engine->trayPresence()->icon()->toolTip().toStdString();
    // A click brings the word due soonest.
    engine->showNextWord();
    ASSERT_EQ(words.size(), 3u);
    EXPECT_NE(words[2].find("two"), std::string::npos);

    // The next day: new words again; "two", due, comes once it is no
    // longer the word on show.
    clock.time = clock.time.addDays(1);
    engine->showTimedWord();
    ASSERT_EQ(words.size(), 4u);
    EXPECT_NE(words[3].find("three"), std::string::npos);
    engine->answer(true);
    engine->showTimedWord();
    ASSERT_EQ(words.size(), 5u);
    EXPECT_NE(words[4].find("two"), std::string::npos);

    // Switched off in the tray menu: the lesson goes on as ever, and the choice is kept.
    engine->lessonMenu()->spacedAction()->trigger();
    EXPECT_FALSE(answering);
    EXPECT_NE(settingsText().find(cp("Интервальное повторение=0")), std::string::npos);
}

// A progress file that cannot be used is told of once; the lesson runs
// without spaced repetition, and the damaged file is kept aside.
TEST_F(SpacedLesson, AProgressFileThatCannotBeUsedIsToldAndTheLessonGoesOn)
{
    writeSettings(cp("[Дополнительно]\r\nИнтервальное повторение=1\r\n"));
    dir.write("Прогресс.sqlite", "not a database at all, just text\r\n");
    engine->start(dictionary(cp(kSix.c_str())));
    ASSERT_TRUE(engine->inLesson());
    EXPECT_FALSE(answering);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains("не является базой данных SQLite"))
        << dialogs.messages[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(progressFile()));
    engine->showNextWord();
    EXPECT_EQ(words.size(), 1u);
    EXPECT_NE(words[0].find("one"), std::string::npos);
}

// The strip: "Не знаю" and "Знаю" only with spaced repetition, left of
// "Новое слово", which with "Закрыть" stays where it was.
TEST_F(SpacedLesson, TheAnswerButtonsStandLeftOfTheStripsOwn)
{
    QWidget owner;
    lesson::WordPopupStrip strip(&owner);
    strip.resize(424, 30);
    const QRect next = strip.nextButton()->geometry(), close = strip.closeButton()->geometry();
    EXPECT_TRUE(strip.knowButton()->isHidden());
    EXPECT_TRUE(strip.dontKnowButton()->isHidden());
    strip.setCounts(5000, 4999);
    strip.setAnswering(true);
    EXPECT_FALSE(strip.knowButton()->isHidden());
    EXPECT_EQ(strip.knowButton()->text(), "Знаю");
    EXPECT_EQ(strip.dontKnowButton()->text(), "Не знаю");
    EXPECT_EQ(strip.nextButton()->geometry(), next);
    EXPECT_EQ(strip.closeButton()->geometry(), close);
    EXPECT_EQ(strip.knowButton()->geometry().right() + 1, next.left());
    EXPECT_LT(strip.dontKnowButton()->geometry().right(), strip.knowButton()->geometry().left());
    EXPECT_LT(strip.countsLabel()->geometry().right(), strip.dontKnowButton()->geometry().left());
    EXPECT_EQ(strip.countsLabel()->text(), "Ждут: 4999 из 5000");
    EXPECT_EQ(strip.countsLabel()->toolTip(), "Слов в словаре: 5000; ждут повторения или новых на сегодня: 4999");
    strip.setAnswering(false);
    EXPECT_TRUE(strip.knowButton()->isHidden());
    EXPECT_EQ(strip.countsLabel()->text(), "Всего слов: 5000; осталось: 4999");
}
