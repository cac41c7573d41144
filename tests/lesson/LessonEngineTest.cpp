// The lesson engine with its parts wired: the start and its messages, each way to a word, the pause and the full-screen hold in a lesson, the counters, speech and sound.
#include "lesson/LessonEngine.h"
#include "app/ProgramRun.h"
#include "desktop/TrayPresence.h"
#include "desktop/TrayStandIn.h"
#include "files/Codec.h"
#include "files/Random.h"
#include "lesson/FullScreenHold.h"
#include "lesson/LessonMenu.h"
#include "lesson/PauseKeeper.h"
#include "lesson/WordSchedule.h"
#include "lesson/WordSpeaker.h"
#include "support/Doubles.h"
#include "support/Text.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

using desktop::MsgIcon;
using testsupport::GuiTest;

namespace {

using testsupport::cp;

// A timer's tick now, as if its time had come.
void fire(QTimer *t) { ASSERT_TRUE(QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection)); }

class CountingWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        ++closes;
        QWidget::closeEvent(e);
    }
};

class LessonEngine : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        main.show();
        makeEngine();
    }
    // A new engine, as a new start of the program makes, recorded as the first one.
    void makeEngine()
    {
        engine.reset();
        engine = std::make_unique<lesson::LessonEngine>(&main, services(), settingsFile, folders, random);
        QObject::connect(engine.get(), &lesson::LessonEngine::wordPicked, [this](const lesson::Word &w) {
            words.push_back(w.html.toStdString());
            charsets.push_back(w.charset.toStdString());
            wordFolders.push_back(w.folder);
            counts.push_back({w.count, w.rest});
            asked.push_back(w.asked);
        });
    }
    void TearDown() override
    {
        engine.reset();
        GuiTest::TearDown();
    }
    // A dictionary file in the test's folder; the path field points at it.
    void dictionary(const std::string &bytes, const char *name = "Мой словарь.txt")
    {
        path = QString::fromStdString(dir.write(name, bytes));
    }
    void settings(const char *utf8) { writeSettings(cp(utf8)); }
    bool lessonIdle() const
    {
        return !engine->inLesson() && !engine->trayPresence()->isShown() && !engine->wordSchedule()->isRunning() &&
               main.isVisible();
    }

    CountingWindow main;
    std::unique_ptr<lesson::LessonEngine> engine;
    QString path;
    std::vector<std::string> words, charsets;
    std::vector<QString> wordFolders;
    std::vector<std::pair<long long, long long>> counts; // the words held and left, as each word tells
    std::vector<bool> asked;                             // whether the user asked for each word
};

TEST_F(LessonEngine, StartWithoutAFileReportsItAndChangesNothing)
{
    const std::string folder = dir.file("folder");
    std::filesystem::create_directory(folder);
    for (const QString &p :
         {QString(), QString::fromStdString(dir.file("нет такого.txt")), QString::fromStdString(folder)}) {
        dialogs.messages.clear();
        path = p;
        engine->start(path);
        ASSERT_EQ(dialogs.messages.size(), 1u) << p.toStdString();
        EXPECT_EQ(dialogs.messages[0].text, "Указанный словарь не найден!");
        EXPECT_EQ(dialogs.messages[0].title, "Ошибка словаря");
        EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error);
        EXPECT_EQ(dialogs.messages[0].buttons, desktop::MsgButtons::Ok);
        EXPECT_TRUE(lessonIdle());
    }
}

TEST_F(LessonEngine, ADictionaryWithoutWordsHidesTheWindowReportsAndComesBack)
{
    dictionary("{%w\t%t}\r\nno tab here\r\n");
    bool hiddenDuringMessage = false, trayDuringMessage = false;
    dialogs.duringMessage = [&] {
        hiddenDuringMessage = !main.isVisible();
        trayDuringMessage = engine->trayPresence()->isShown();
    };
    engine->start(path);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString &text = dialogs.messages[0].text;
    EXPECT_TRUE(text.startsWith("Выбранный словарь не содержит слов или формат словаря неверный.\n\nКаждая строка "
                                "словаря — слово, знак табуляции (клавиша Tab) и перевод"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("таблица")) << text.toStdString();
    EXPECT_EQ(dialogs.messages[0].title, "Ошибка словаря");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Information);
    EXPECT_TRUE(hiddenDuringMessage);
    EXPECT_TRUE(trayDuringMessage);
    EXPECT_TRUE(lessonIdle());
}

TEST_F(LessonEngine, ASpreadsheetsTableIsToldHowToBecomeADictionaryAndOfferedToTheImport)
{
    const struct {
        const char *bytes;
        const char *separator;
    } cases[] = {
        {"Слово;Перевод\r\nHaus;дом\r\nBaum;дерево, древо\r\n", "«;»"},
        {"Haus,дом\nBaum,\"дерево, древо\"\n", "«,»"},
    };
    QStringList wanted;
    QObject::connect(engine.get(), &lesson::LessonEngine::importWanted, [&](const QString &p) { wanted << p; });
    for (const auto &c : cases) {
        for (const desktop::MsgResult answer : {desktop::MsgResult::No, desktop::MsgResult::Yes}) {
            dialogs.messages.clear();
            wanted.clear();
            dictionary(c.bytes, "Таблица.csv");
            dialogs.messageAnswers = {answer};
            engine->start(path);
            ASSERT_EQ(dialogs.messages.size(), 1u);
            const QString &text = dialogs.messages[0].text;
            EXPECT_TRUE(text.contains(QStringLiteral("Похоже, это таблица, где столбцы разделены знаком %1")
                                          .arg(QString::fromUtf8(c.separator))))
                << text.toStdString();
            EXPECT_TRUE(text.contains("zauchnik --import ФАЙЛ --output СЛОВАРЬ.html")) << text.toStdString();
            EXPECT_TRUE(text.endsWith("Импортировать эту таблицу как новый словарь?"));
            EXPECT_EQ(dialogs.messages[0].buttons, desktop::MsgButtons::YesNo);
            EXPECT_TRUE(lessonIdle());
            EXPECT_EQ(wanted, answer == desktop::MsgResult::Yes ? QStringList{path} : QStringList());
        }
    }
}

TEST_F(LessonEngine, StartHidesTheWindowShowsTheIconAndShowsNoWordYet)
{
    dictionary("a\t1\r\nb\t2\r\nc\t3\r\n", "Английский - пример.txt");
    settings("[Настройки времени]\r\nПоказ=2\r\n");
    engine->start(path);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(engine->inLesson());
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(engine->trayPresence()->isShown());
    EXPECT_EQ(engine->trayPresence()->icon()->toolTip(), "Английский - пример");
    EXPECT_FALSE(engine->wordSchedule()->isRunning()); // words on demand only
    EXPECT_TRUE(words.empty());
}

// Before any lesson: the icon has the lesson's menu, nothing runs, nothing is paused or held.
TEST_F(LessonEngine, ThePartsStartStillAndTheIconHasTheLessonsMenu)
{
    EXPECT_EQ(engine->trayPresence()->icon()->contextMenu(), engine->lessonMenu()->menu());
    EXPECT_EQ(engine->lessonMenu()->menu()->parentWidget(), &main);
    EXPECT_FALSE(engine->trayPresence()->icon()->isVisible());
    EXPECT_FALSE(engine->trayPresence()->isShown());
    EXPECT_FALSE(engine->wordSchedule()->isRunning());
    EXPECT_FALSE(engine->pauseKeeper()->isOn());
    EXPECT_FALSE(engine->lessonMenu()->resumeAction()->isEnabled());
    EXPECT_TRUE(engine->lessonMenu()->quietAction()->isChecked());
    EXPECT_TRUE(engine->fullScreenHold()->quiet());
    EXPECT_FALSE(engine->fullScreenHold()->holding());
}

// The schedule's own tests hold the periods; here each timed word draws the next.
TEST_F(LessonEngine, EveryTimedWordDrawsTheNextRandomPeriod)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=1\r\nОт=5\r\nДо=2\r\n");
    random.seed(2024);
    std::vector<int> expected;
    for (int i = 0; i < 4; ++i)
        expected.push_back(int(files::roundHalfEven(random.draw() * (120000.0 - 300000.0) + 300000.0)));
    random.seed(2024);
    engine->start(path);
    EXPECT_EQ(engine->wordSchedule()->timer()->interval(), expected[0]);
    for (int i = 1; i < 4; ++i) {
        engine->showTimedWord(); // file order: no draw for the word itself
        EXPECT_EQ(engine->wordSchedule()->timer()->interval(), expected[size_t(i)]) << i;
    }
    EXPECT_EQ(words.size(), 3u);
    EXPECT_TRUE(engine->wordSchedule()->isRunning());
}

// The pop-up readies its page a little before a timed word; it learns when from the engine.
TEST_F(LessonEngine, WordsAreAnnouncedAtTheStartWhenTheTimerIsArmedAndWhenTheMenuOpens)
{
    std::vector<qint64> due;
    QObject::connect(engine.get(), &lesson::LessonEngine::wordExpectedIn, [&](qint64 ms) { due.push_back(ms); });
    dictionary("a\t1\r\nb\t2\r\n");
    settings("[Настройки времени]\r\nПоказ=1\r\nОт=2\r\nДо=5\r\n");
    engine->start(path);
    // A word may be asked for at once, and the first timed one is foreseen.
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0], 0);
    EXPECT_NEAR(double(due[1]), engine->wordSchedule()->timer()->interval(), 100);
    engine->showTimedWord();
    ASSERT_EQ(due.size(), 3u);
    EXPECT_NEAR(double(due[2]), engine->wordSchedule()->timer()->interval(), 100); // the newly drawn period
    engine->endLesson();
    EXPECT_EQ(due.back(), -1);

    // Words on demand only: no timed word is foreseen, only the ones likely
    // asked for at the start and when the tray menu opens.
    due.clear();
    settings("[Настройки времени]\r\nПоказ=2\r\n");
    engine->start(path);
    EXPECT_EQ(due, std::vector<qint64>{0});
    emit engine->lessonMenu()->menu()->aboutToShow();
    EXPECT_EQ(due, (std::vector<qint64>{0, 0}));
    engine->endLesson();
    due.clear();
    emit engine->lessonMenu()->menu()->aboutToShow(); // no lesson, no word
    EXPECT_EQ(due, std::vector<qint64>{});
}

TEST_F(LessonEngine, ATimerTickBringsAWord)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=1\r\n");
    engine->start(path);
    engine->wordSchedule()->timer()->setInterval(5); // the armed period was checked above; don't wait a minute
    ASSERT_TRUE(testsupport::waitFor([&] { return !words.empty(); }));
    EXPECT_EQ(words[0], "a<br>1");
}

TEST_F(LessonEngine, WordsCarryTheirCharsetFolderAndCounts)
{
    dictionary("a\t1\r\nb\t2\r\nc\t3\r\n");
    settings("[Настройки времени]\r\nПоказ=2\r\n[Настройки показа]\r\nНе повторять=1\r\n");
    engine->start(path);
    engine->showNextWord();
    EXPECT_EQ(words, (std::vector<std::string>{"a<br>1"}));
    EXPECT_EQ(charsets, (std::vector<std::string>{"windows-1251"}));
    EXPECT_EQ(wordFolders, (std::vector<QString>{QString::fromStdString(dir.path())}));
    EXPECT_EQ(counts.back(), (std::pair<long long, long long>{3, 2}));

    dictionary("слово\tперевод\r\n", "utf8.txt");
    engine->start(path);
    engine->showNextWord();
    EXPECT_EQ(words.back(), "слово<br>перевод");
    EXPECT_EQ(charsets.back(), "utf-8");
    EXPECT_EQ(counts.back(), (std::pair<long long, long long>{1, 0}));
}

TEST_F(LessonEngine, HiddenTranslationInAUtf8DictionaryIsUtf8)
{
    dictionary("слово\tперевод\r\n");
    settings("[Настройки времени]\r\nПоказ=2\r\n[Настройки показа]\r\nСкрывать перевод=1\r\n");
    engine->start(path);
    engine->showNextWord();
    ASSERT_EQ(words.size(), 1u);
    std::string hidden(dictionary::kHiddenTranslationUtf8);
    dictionary::replaceAll(hidden, "%t", "перевод");
    EXPECT_EQ(words[0], "слово<br>" + hidden);
}

// Every way of asking for a word, each ending a one-word lesson with the exhaustion message.
// Only the timer's word comes unasked, and so leaves the keyboard where it is.
struct EntryPoint {
    const char *name;
    std::function<void(lesson::LessonEngine &)> ask;
    bool asked;
};

class LessonEntryPoint : public LessonEngine, public ::testing::WithParamInterface<EntryPoint> {};

TEST_P(LessonEntryPoint, BringsTheWordThenTheExhaustionMessage)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=2\r\n[Настройки показа]\r\nНе повторять=1\r\nВразброс=1\r\n");
    engine->start(path);
    GetParam().ask(*engine);
    EXPECT_EQ(words, (std::vector<std::string>{"a<br>1"}));
    EXPECT_EQ(asked, std::vector<bool>{GetParam().asked});
    EXPECT_TRUE(engine->inLesson()); // the list is empty but the lesson goes on until the next request
    EXPECT_TRUE(dialogs.messages.empty());
    bool endedBeforeMessage = true;
    dialogs.duringMessage = [&] { endedBeforeMessage = !engine->inLesson(); };
    GetParam().ask(*engine);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Запас слов в словаре исчерпан!");
    EXPECT_EQ(dialogs.messages[0].title, "Запас слов исчерпан");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Information);
    EXPECT_FALSE(endedBeforeMessage);
    EXPECT_TRUE(lessonIdle());
    EXPECT_EQ(words.size(), 1u);
    // Idle: nothing answers any more.
    GetParam().ask(*engine);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(words.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    All, LessonEntryPoint,
    ::testing::Values(
        EntryPoint{"tray_left_click",
                   [](lesson::LessonEngine &e) { emit e.trayPresence()->icon()->activated(QSystemTrayIcon::Trigger); },
                   true},
        EntryPoint{"tray_menu_first_item",
                   [](lesson::LessonEngine &e) { e.lessonMenu()->menu()->actions().at(0)->trigger(); }, true},
        EntryPoint{"new_word_button", [](lesson::LessonEngine &e) { e.showNextWord(); }, true},
        EntryPoint{"timer_tick", [](lesson::LessonEngine &e) { e.showTimedWord(); }, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LessonEngine, OtherTrayMessagesBringNoWord)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=2\r\n");
    engine->start(path);
    for (auto r : {QSystemTrayIcon::Context, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick})
        emit engine->trayPresence()->icon()->activated(r);
    engine->lessonMenu()->menu()->actions().at(1)->trigger(); // the separator
    EXPECT_TRUE(words.empty());
    EXPECT_TRUE(engine->inLesson());
}

TEST_F(LessonEngine, ATickOrTrayClickAfterTheProgramEndedBringsNoWord)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=1\r\n");
    engine->start(path);
    engine->wordSchedule()->timer()->setInterval(5);
    app::ProgramRun::end(); // the main window has closed
    emit engine->trayPresence()->icon()->activated(QSystemTrayIcon::Trigger);
    engine->lessonMenu()->menu()->actions().at(0)->trigger();
    QTest::qWait(50);
    EXPECT_TRUE(words.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LessonEngine, ClosingThePopUpEndsTheLessonOnlyWhenNoWordIsLeft)
{
    dictionary("a\t1\r\nb\t2\r\n");
    settings("[Настройки времени]\r\nПоказ=2\r\n[Настройки показа]\r\nНе повторять=1\r\n");
    engine->endIfExhausted(); // idle: nothing
    engine->start(path);
    engine->showNextWord();
    engine->endIfExhausted();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(engine->inLesson());
    engine->showNextWord();
    engine->endIfExhausted();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Запас слов в словаре исчерпан!");
    EXPECT_TRUE(lessonIdle());
}

TEST_F(LessonEngine, NoSecondMessageBoxOnTheSameEmptyListWhileOneIsOpen)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=1\r\n[Настройки показа]\r\nНе повторять=1\r\n");
    engine->start(path);
    engine->showNextWord();
    dialogs.duringMessage = [&] {
        engine->showTimedWord();
        emit engine->trayPresence()->icon()->activated(QSystemTrayIcon::Trigger);
        engine->lessonMenu()->menu()->actions().at(0)->trigger();
        engine->showNextWord();
        engine->endIfExhausted();
        // A real tick while the box is open, too.
        engine->wordSchedule()->timer()->setInterval(1);
        QTest::qWait(20);
    };
    engine->showNextWord();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(lessonIdle());

    // Also while the "no words" box of a start is open.
    dictionary("nothing\r\n", "empty.txt");
    dialogs.messages.clear();
    dialogs.duringMessage = [&] {
        emit engine->trayPresence()->icon()->activated(QSystemTrayIcon::Trigger);
        engine->endIfExhausted();
    };
    engine->start(path);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(lessonIdle());
}

TEST_F(LessonEngine, ShowProgramEndsTheLessonAndKeepsTheCounters)
{
    dictionary("a\t1\r\nb\t2\r\n");
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=3\r\n");
    engine->start(path);
    engine->showNextWord();
    engine->lessonMenu()->menu()->actions().at(2)->trigger();
    EXPECT_TRUE(lessonIdle());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(counts.back(), (std::pair<long long, long long>{2, 2}));
}

// A lesson with the additions left alone is the lesson as it always was:
// words at every tick, nothing said, no key written.
TEST_F(LessonEngine, WithTheAdditionsUntouchedALessonWritesNothingNewAndSaysNothing)
{
    dictionary("a\t1\r\nb\t2\r\n");
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n");
    const std::string before = settingsText();
    engine->start(path);
    engine->showTimedWord();
    emit engine->trayPresence()->icon()->activated(QSystemTrayIcon::Trigger);
    emit engine->lessonMenu()->menu()->aboutToShow();
    engine->showTimedWord();
    EXPECT_EQ(words, (std::vector<std::string>{"a<br>1", "b<br>2", "a<br>1"}));
    EXPECT_TRUE(speech.said.empty());
    EXPECT_EQ(fullScreen.asked, 2); // the quiet is on by default; nothing was full-screen
    EXPECT_EQ(engine->trayPresence()->icon()->toolTip(), "Мой словарь");
    engine->endLesson();
    EXPECT_EQ(settingsText(), before);
}

// The switches are written as they are clicked and read back at the next lesson (the
// menu's own tests hold every stored form); the hold follows the quiet one.
TEST_F(LessonEngine, TheMenuSwitchesAreStoredAndComeBackWithTheNextLesson)
{
    dictionary("a\t1\r\n");
    settings(
        "[Настройки времени]\r\nПоказ=2\r\n[Дополнительно]\r\nПроизносить=1\r\nНе мешать в полноэкранном режиме=0\r\n");
    engine->start(path);
    EXPECT_TRUE(engine->lessonMenu()->speakAction()->isChecked());
    EXPECT_FALSE(engine->lessonMenu()->quietAction()->isChecked());
    EXPECT_FALSE(engine->fullScreenHold()->quiet());
    engine->endLesson();

    settings("[Настройки времени]\r\nПоказ=2\r\n");
    engine->start(path);
    EXPECT_FALSE(engine->lessonMenu()->speakAction()->isChecked());
    EXPECT_TRUE(engine->fullScreenHold()->quiet());
    engine->lessonMenu()->speakAction()->trigger();
    engine->lessonMenu()->quietAction()->trigger();
    EXPECT_FALSE(engine->fullScreenHold()->quiet());
    EXPECT_EQ(settingsText(), cp("[Настройки времени]\r\nПоказ=2\r\n[Дополнительно]\r\nПроизносить=1\r\n"
                                 "Не мешать в полноэкранном режиме=0\r\n"));
    engine->endLesson();
    engine->lessonMenu()->speakAction()->setChecked(false); // whatever the menu shows between lessons
    engine->lessonMenu()->quietAction()->setChecked(true);
    engine->start(path);
    EXPECT_TRUE(engine->lessonMenu()->speakAction()->isChecked());
    EXPECT_FALSE(engine->lessonMenu()->quietAction()->isChecked());
    EXPECT_FALSE(engine->fullScreenHold()->quiet());
}

TEST_F(LessonEngine, APauseHoldsBackTimedWordsButNotClicksAndEndsOnContinue)
{
    std::vector<qint64> due;
    QObject::connect(engine.get(), &lesson::LessonEngine::wordExpectedIn, [&](qint64 ms) { due.push_back(ms); });
    dictionary("a\t1\r\nb\t2\r\n");
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n");
    clock.time = QDateTime(QDate(2026, 12, 16), QTime(14, 20));
    engine->start(path);
    QAction *quarterHour = engine->lessonMenu()->pauseMenu()->actions().at(0);
    quarterHour->trigger();
    EXPECT_EQ(engine->pauseKeeper()->until(), QDateTime(QDate(2026, 12, 16), QTime(14, 35)));
    EXPECT_EQ(engine->trayPresence()->icon()->toolTip(), "Мой словарь — пауза до 14:35");
    EXPECT_TRUE(engine->lessonMenu()->resumeAction()->isEnabled());
    EXPECT_EQ(due.back(), -1); // the next tick falls in the pause
    EXPECT_NE(settingsText().find(cp("[Дополнительно]\r\nПауза до=2026-12-16T14:35:00")), std::string::npos)
        << settingsText();

    engine->showTimedWord();
    EXPECT_TRUE(words.empty());
    EXPECT_TRUE(engine->wordSchedule()->isRunning());                         // it goes on ticking
    emit engine->trayPresence()->icon()->activated(QSystemTrayIcon::Trigger); // a click still brings a word
    EXPECT_EQ(words, (std::vector<std::string>{"a<br>1"}));

    engine->lessonMenu()->resumeAction()->trigger();
    EXPECT_FALSE(engine->pauseKeeper()->until().isValid());
    EXPECT_EQ(engine->trayPresence()->icon()->toolTip(), "Мой словарь");
    EXPECT_FALSE(engine->lessonMenu()->resumeAction()->isEnabled());
    EXPECT_GT(due.back(), 0);
    EXPECT_NE(settingsText().find(cp("Пауза до=\r\n")), std::string::npos);
    engine->showTimedWord();
    EXPECT_EQ(words, (std::vector<std::string>{"a<br>1", "b<br>2"}));
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

TEST_F(LessonEngine, APauseEndsByItselfWhenItsTimeHasCome)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n");
    clock.time = QDateTime(QDate(2026, 12, 16), QTime(23, 30));
    engine->start(path);
    engine->lessonMenu()->pauseMenu()->actions().at(2)->trigger(); // "до завтра"
    EXPECT_EQ(engine->pauseKeeper()->until(), QDateTime(QDate(2026, 12, 17), QTime(0, 0)));
    EXPECT_EQ(engine->trayPresence()->icon()->toolTip(), "Мой словарь — пауза до завтра");
    // The pause's own tests hold its timer; here its end reaches the tooltip, the menu and the next tick.
    std::vector<qint64> due;
    QObject::connect(engine.get(), &lesson::LessonEngine::wordExpectedIn, [&](qint64 ms) { due.push_back(ms); });
    clock.time = QDateTime(QDate(2026, 12, 16), QTime(23, 59));
    fire(engine->pauseKeeper()->timer());
    EXPECT_TRUE(engine->pauseKeeper()->until().isValid());
    EXPECT_TRUE(due.empty());
    clock.time = QDateTime(QDate(2026, 12, 17), QTime(0, 0, 1));
    fire(engine->pauseKeeper()->timer());
    EXPECT_FALSE(engine->pauseKeeper()->until().isValid());
    EXPECT_EQ(engine->trayPresence()->icon()->toolTip(), "Мой словарь");
    EXPECT_FALSE(engine->lessonMenu()->resumeAction()->isEnabled());
    ASSERT_EQ(due.size(), 1u);
    EXPECT_GT(due.back(), 0);
    engine->showTimedWord();
    EXPECT_EQ(words.size(), 1u);

    // A tick that comes after the end before the timer did (a machine waking up) also ends it.
    engine->lessonMenu()->pauseMenu()->actions().at(1)->trigger(); // "на час"
    clock.time = clock.time.addSecs(3601);
    engine->showTimedWord();
    EXPECT_EQ(words.size(), 2u);
    EXPECT_FALSE(engine->pauseKeeper()->until().isValid());
    EXPECT_FALSE(engine->lessonMenu()->resumeAction()->isEnabled());
}

TEST_F(LessonEngine, APauseHoldsAfterARestartUntilItsEnd)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n");
    clock.time = QDateTime(QDate(2026, 12, 16), QTime(14, 20));
    engine->start(path);
    engine->lessonMenu()->pauseMenu()->actions().at(1)->trigger(); // "на час"
    engine->endLesson();
    EXPECT_FALSE(engine->pauseKeeper()->isOn()); // put aside, kept in the settings
    EXPECT_FALSE(engine->pauseKeeper()->timer()->isActive());

    // The program starts again ten minutes later.
    makeEngine();
    clock.time = clock.time.addSecs(600);
    engine->start(path);
    EXPECT_EQ(engine->pauseKeeper()->until(), QDateTime(QDate(2026, 12, 16), QTime(15, 20)));
    EXPECT_EQ(engine->trayPresence()->icon()->toolTip(), "Мой словарь — пауза до 15:20");
    EXPECT_TRUE(engine->lessonMenu()->resumeAction()->isEnabled());
    engine->showTimedWord();
    EXPECT_TRUE(words.empty());
    engine->endLesson();

    // After its end, or with a value that is no pause, words come as ever.
    clock.time = QDateTime(QDate(2026, 12, 16), QTime(15, 21));
    engine->start(path);
    EXPECT_FALSE(engine->pauseKeeper()->until().isValid());
    EXPECT_EQ(engine->trayPresence()->icon()->toolTip(), "Мой словарь");
    engine->endLesson();
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n[Дополнительно]\r\nПауза до=когда-нибудь\r\n");
    engine->start(path);
    EXPECT_FALSE(engine->pauseKeeper()->until().isValid());
    EXPECT_FALSE(engine->lessonMenu()->resumeAction()->isEnabled());
    engine->showTimedWord();
    EXPECT_EQ(words.size(), 1u);
}

TEST_F(LessonEngine, WhileAnotherProgramIsFullScreenOneTimedWordWaitsForItsEnd)
{
    std::vector<qint64> due;
    QObject::connect(engine.get(), &lesson::LessonEngine::wordExpectedIn, [&](qint64 ms) { due.push_back(ms); });
    dictionary("a\t1\r\nb\t2\r\nc\t3\r\n");
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n");
    engine->start(path);
    fullScreen.fullScreen = true;
    for (int i = 0; i < 3; ++i)
        engine->showTimedWord();
    EXPECT_TRUE(words.empty());
    EXPECT_TRUE(engine->fullScreenHold()->holding());
    EXPECT_EQ(due.back(), -1);
    emit engine->trayPresence()->icon()->activated(QSystemTrayIcon::Trigger); // the user asks: the word comes
    EXPECT_EQ(words, (std::vector<std::string>{"a<br>1"}));

    engine->fullScreenHold()->check(); // still full-screen
    EXPECT_EQ(words.size(), 1u);
    fullScreen.fullScreen = false;
    engine->wordSchedule()->timer()->setInterval(300000);
    engine->fullScreenHold()->check();
    EXPECT_EQ(words, (std::vector<std::string>{"a<br>1", "b<br>2"})); // one word, however many ticks fell
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));       // the held word comes as the timer's
    EXPECT_FALSE(engine->fullScreenHold()->holding());
    // The next timed word comes a whole period later.
    EXPECT_GT(engine->wordSchedule()->timer()->remainingTime(), 290000);
    EXPECT_GT(due.back(), 290000);
    engine->fullScreenHold()->check();
    EXPECT_EQ(words.size(), 2u);
}

TEST_F(LessonEngine, AHeldWordGoesWithAPauseTheQuietsEndOrTheLessonsEnd)
{
    dictionary("a\t1\r\nb\t2\r\n");
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n");
    engine->start(path);
    fullScreen.fullScreen = true;

    // Switching the quiet off lets the waiting word through at once, and the next ones as they fall.
    engine->showTimedWord();
    engine->lessonMenu()->quietAction()->trigger();
    EXPECT_EQ(words, (std::vector<std::string>{"a<br>1"}));
    EXPECT_EQ(asked, std::vector<bool>{false}); // let through, not asked for
    const int checks = fullScreen.asked;
    engine->showTimedWord();
    EXPECT_EQ(words.size(), 2u);
    EXPECT_EQ(fullScreen.asked, checks); // not even asked
    engine->lessonMenu()->quietAction()->trigger();

    // A pause taken meanwhile: the waiting word is dropped.
    engine->showTimedWord();
    ASSERT_TRUE(engine->fullScreenHold()->holding());
    engine->lessonMenu()->pauseMenu()->actions().at(0)->trigger();
    EXPECT_FALSE(engine->fullScreenHold()->holding());
    fullScreen.fullScreen = false;
    engine->fullScreenHold()->check();
    EXPECT_EQ(words.size(), 2u);
    engine->lessonMenu()->resumeAction()->trigger();

    // The lesson's end drops it too.
    fullScreen.fullScreen = true;
    engine->showTimedWord();
    ASSERT_TRUE(engine->fullScreenHold()->holding());
    engine->endLesson();
    EXPECT_FALSE(engine->fullScreenHold()->holding());
    EXPECT_EQ(words.size(), 2u);
}

// Words are said through the speaker, as the main window wires it.
class SpokenLesson : public LessonEngine {
protected:
    void SetUp() override
    {
        LessonEngine::SetUp();
        QObject::connect(engine.get(), &lesson::LessonEngine::wordToSpeak, &speaker, &lesson::WordSpeaker::say);
        QObject::connect(engine.get(), &lesson::LessonEngine::silenceWanted, &speaker, &lesson::WordSpeaker::stop);
    }
    std::vector<QString> saidTexts() const
    {
        std::vector<QString> t;
        for (auto &s : speech.said)
            t.push_back(s.first);
        return t;
    }
    lesson::WordSpeaker speaker{speech, settingsFile};
};

TEST_F(SpokenLesson, EachWordShownIsSaidOnlyWhileTheItemIsOn)
{
    dictionary(cp("{<u>%w</u>\t%t}\r\n*<b>the</b>&nbsp;cat &amp; dog\tкошка\r\nяблоко\t<i>apple</i>\r\n"));
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n[Настройки показа]\r\nСкрывать перевод=1\r\n");
    engine->start(path);
    engine->showNextWord();
    EXPECT_TRUE(speech.said.empty());
    engine->lessonMenu()->speakAction()->trigger();
    engine->showNextWord();
    engine->showTimedWord();
    ASSERT_EQ(speech.said.size(), 2u);
    EXPECT_EQ(speech.said[0].first, "яблоко");
    EXPECT_EQ(speech.said[0].second.language(), QLocale::Russian);
    EXPECT_EQ(speech.said[1].first, "the cat & dog"); // the word only, without markup, mask or translation
    EXPECT_EQ(speech.said[1].second.language(), QLocale::English);

    // Swapped: the translation is shown first, so it is what is said.
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n[Настройки показа]\r\nСлово <-> перевод=1\r\n"
             "[Дополнительно]\r\nПроизносить=1\r\n");
    engine->showNextWord();
    engine->showNextWord();
    EXPECT_EQ(saidTexts(), (std::vector<QString>{"яблоко", "the cat & dog", "apple", "кошка"}));
    // The language named in the settings wins over the letters.
    settings("[Настройки времени]\r\nПоказ=0\r\n[Дополнительно]\r\nПроизносить=1\r\nЯзык произношения=de\r\n");
    engine->showNextWord();
    EXPECT_EQ(speech.said.back().second.language(), QLocale::German);

    // Switched off: the next word says nothing, and what was being said stops.
    const int stops = speech.stops;
    engine->lessonMenu()->speakAction()->trigger();
    engine->showNextWord();
    EXPECT_EQ(speech.said.size(), 5u);
    EXPECT_EQ(speech.stops, stops + 1);
}

TEST_F(SpokenLesson, WithoutASpeechEngineTheItemIsDisabledAndSaysWhy)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=2\r\n[Дополнительно]\r\nПроизносить=1\r\n");
    speech.reason = "В системе нет синтезатора речи";
    engine->start(path);
    emit engine->lessonMenu()->menu()->aboutToShow();
    EXPECT_FALSE(engine->lessonMenu()->speakAction()->isEnabled());
    EXPECT_EQ(engine->lessonMenu()->speakAction()->toolTip(), "В системе нет синтезатора речи");
    EXPECT_TRUE(engine->lessonMenu()->menu()->toolTipsVisible());
    EXPECT_TRUE(engine->lessonMenu()->speakAction()->isChecked()); // the stored choice stays
    engine->showNextWord();
    EXPECT_TRUE(speech.said.empty());

    speech.reason.clear(); // installed meanwhile
    emit engine->lessonMenu()->menu()->aboutToShow();
    EXPECT_TRUE(engine->lessonMenu()->speakAction()->isEnabled());
    EXPECT_EQ(engine->lessonMenu()->speakAction()->toolTip(), "Произносить слова"); // its name, as every item has
    engine->showNextWord();
    EXPECT_EQ(speech.said.size(), 1u);
}

TEST_F(LessonEngine, ExitEndsTheEventLoopWithoutClosingTheMainWindow)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=2\r\n");
    engine->start(path);
    QTimer::singleShot(0, [&] { engine->lessonMenu()->exitAction()->trigger(); });
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    failsafe.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(engine->trayPresence()->isShown());
    EXPECT_EQ(main.closes, 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LessonEngine, SoundIsPlayedOnlyWhenSwitchedOnAndTheFileIsThere)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=2\r\n[Настройки показа]\r\nЗвук=1\r\n");
    engine->start(path);
    engine->showNextWord(); // no "Звук.wav" yet: skipped silently
    EXPECT_TRUE(sound.played.empty());
    dir.write("Звук.wav", "RIFF");
    engine->showNextWord();
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played[0], QString::fromStdString(dir.file("Звук.wav")));
    settings("[Настройки времени]\r\nПоказ=2\r\n[Настройки показа]\r\nЗвук=2\r\n");
    engine->showNextWord();
    EXPECT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(words.size(), 3u);
}

TEST_F(LessonEngine, WithoutANotificationAreaTheStandInOffersTheSameCommands)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()); // Qt's offscreen platform has none
    dictionary("a\t1\r\nb\t2\r\n", "Немецкий.txt");
    settings("[Настройки времени]\r\nПоказ=2\r\n");
    engine->start(path);
    desktop::TrayStandIn *s = engine->trayPresence()->standIn();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(engine->trayPresence()->icon()->isVisible());
    EXPECT_TRUE(s->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(s->windowFlags() & Qt::Tool);
    EXPECT_EQ(s->windowTitle(), "Немецкий");
    EXPECT_EQ(s->newWordButton()->text(), "Показать новое слово");
    EXPECT_TRUE(s->newWordButton()->font().bold());
    EXPECT_EQ(s->showProgramButton()->text(), "Показать программу");
    EXPECT_EQ(s->exitButton()->text(), "Выход");

    QTest::mouseClick(s->iconButton(), Qt::LeftButton);
    QTest::mouseClick(s->newWordButton(), Qt::LeftButton);
    EXPECT_EQ(words, (std::vector<std::string>{"a<br>1", "b<br>2"}));
    QTest::mouseClick(s->showProgramButton(), Qt::LeftButton);
    EXPECT_TRUE(lessonIdle());
    EXPECT_FALSE(s->isVisible());

    // Closing it gives the program back as well.
    engine->start(path);
    EXPECT_TRUE(s->isVisible());
    s->close();
    EXPECT_TRUE(lessonIdle());
}

TEST_F(LessonEngine, TheStandInsIconOpensTheTrayMenuOnARightClick)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=2\r\n");
    engine->start(path);
    desktop::TrayStandIn *s = engine->trayPresence()->standIn();
    ASSERT_NE(s, nullptr);
    emit s->iconButton()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(testsupport::waitFor([&] { return engine->lessonMenu()->menu()->isVisible(); }));
    engine->lessonMenu()->menu()->hide();
}

} // namespace
