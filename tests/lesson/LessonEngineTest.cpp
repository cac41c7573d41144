// The lesson engine with its timer, tray entry points, messages, counters and sound.
#include "support/Text.h"
#include "lesson/TrayStandIn.h"
#include "lesson/LessonEngine.h"
#include "platform/Codec.h"
#include "platform/NamedValues.h"
#include "platform/ProgramRun.h"
#include "platform/Random.h"
#include "support/Doubles.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

using platform::MsgIcon;
using platform::NamedValues;
using testsupport::GuiTest;

namespace {

using testsupport::cp;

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
        engine = std::make_unique<lesson::LessonEngine>(&main);
        QObject::connect(engine.get(), &lesson::LessonEngine::wordPicked, [this](const lesson::Word &w) {
            words.push_back(w.html.toStdString());
            charsets.push_back(w.charset.toStdString());
            folders.push_back(w.folder);
            counts.push_back({w.count, w.rest});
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
        return !engine->inLesson() && !engine->trayActive() && !engine->wordTimer()->isActive() && main.isVisible();
    }

    CountingWindow main;
    std::unique_ptr<lesson::LessonEngine> engine;
    QString path;
    std::vector<std::string> words, charsets;
    std::vector<QString> folders;
    std::vector<std::pair<long long, long long>> counts; // the words held and left, as each word tells
};

TEST_F(LessonEngine, StartWithoutAFileReportsItAndChangesNothing)
{
    const std::string folder = dir.file("folder");
    std::filesystem::create_directory(folder);
    for (const QString &p : {QString(), QString::fromStdString(dir.file("нет такого.txt")), QString::fromStdString(folder)}) {
        dialogs.messages.clear();
        path = p;
        engine->start(path);
        ASSERT_EQ(dialogs.messages.size(), 1u) << p.toStdString();
        EXPECT_EQ(dialogs.messages[0].text, "Указанный словарь не найден!");
        EXPECT_EQ(dialogs.messages[0].title, "Ошибка словаря");
        EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error);
        EXPECT_EQ(dialogs.messages[0].buttons, platform::MsgButtons::Ok);
        EXPECT_TRUE(lessonIdle());
    }
}

TEST_F(LessonEngine, ADictionaryWithoutWordsHidesTheWindowReportsAndComesBack)
{
    dictionary("{%w\t%t}\r\nno tab here\r\n");
    bool hiddenDuringMessage = false, trayDuringMessage = false;
    dialogs.duringMessage = [&] {
        hiddenDuringMessage = !main.isVisible();
        trayDuringMessage = engine->trayActive();
    };
    engine->start(path);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Выбранный словарь не содержит слов или формат словаря неверный.");
    EXPECT_EQ(dialogs.messages[0].title, "Ошибка словаря");
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Information);
    EXPECT_TRUE(hiddenDuringMessage);
    EXPECT_TRUE(trayDuringMessage);
    EXPECT_TRUE(lessonIdle());
    EXPECT_EQ(NamedValues::text("dct_count"), "");
}

TEST_F(LessonEngine, StartHidesTheWindowShowsTheIconAndShowsNoWordYet)
{
    dictionary("a\t1\r\nb\t2\r\nc\t3\r\n", "Английский - пример.txt");
    settings("[Настройки времени]\r\nПоказ=2\r\n");
    NamedValues::setInt("dct_rest", 77);
    engine->start(path);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(engine->inLesson());
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(engine->trayActive());
    EXPECT_EQ(engine->trayIcon()->toolTip(), "Английский - пример");
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(NamedValues::text("dct_count"), "3");
    EXPECT_EQ(NamedValues::text("dct_rest"), "77"); // written with the first word only
}

struct TimerCase {
    const char *name;
    const char *settings;
    bool active;
    int interval;
};

class LessonTimer : public LessonEngine, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(LessonTimer, IsArmedFromTheTimeSettings)
{
    dictionary("a\t1\r\n");
    settings(GetParam().settings);
    engine->start(path);
    EXPECT_EQ(engine->wordTimer()->isActive(), GetParam().active);
    if (GetParam().active) {
        EXPECT_EQ(engine->wordTimer()->interval(), GetParam().interval);
        EXPECT_FALSE(engine->wordTimer()->isSingleShot());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, LessonTimer, ::testing::Values(
    // A fresh settings file asks for 0 minutes: one minute, not a flood of words.
    TimerCase{"no_settings_file", "", true, 60000},
    TimerCase{"fixed", "[Настройки времени]\r\nПоказ=0\r\nИнтервал=5\r\n", true, 300000},
    TimerCase{"fixed_digits_then_letters", "[Настройки времени]\r\nПоказ=0\r\nИнтервал=12мин\r\n", true, 720000},
    TimerCase{"fixed_empty", "[Настройки времени]\r\nПоказ=0\r\nИнтервал=\r\n", true, 60000},
    TimerCase{"fixed_huge_does_not_wrap", "[Настройки времени]\r\nПоказ=0\r\nИнтервал=99999\r\n", true, 2147483647},
    TimerCase{"fixed_negative", "[Настройки времени]\r\nПоказ=0\r\nИнтервал=-5\r\n", true, 60000},
    // Beyond 32 bits: the longest period, not the wrapped remainder (one minute).
    TimerCase{"fixed_past_32_bits", "[Настройки времени]\r\nПоказ=0\r\nИнтервал=2147483648\r\n", true, 2147483647},
    TimerCase{"fixed_wraps_to_one", "[Настройки времени]\r\nПоказ=0\r\nИнтервал=4294967297\r\n", true, 2147483647},
    TimerCase{"fixed_forty_digits", "[Настройки времени]\r\nПоказ=0\r\nИнтервал=9999999999999999999999999999999999999999\r\n", true, 2147483647},
    TimerCase{"random_past_32_bits", "[Настройки времени]\r\nПоказ=1\r\nОт=4294967297\r\nДо=99999999999\r\n", true, 2147483647},
    TimerCase{"random_equal_bounds", "[Настройки времени]\r\nПоказ=1\r\nОт=3\r\nДо=3\r\n", true, 180000},
    TimerCase{"random_empty_bounds", "[Настройки времени]\r\nПоказ=1\r\nОт=\r\nДо=\r\n", true, 60000},
    TimerCase{"manual", "[Настройки времени]\r\nПоказ=2\r\n", false, 0},
    TimerCase{"other_value_is_manual", "[Настройки времени]\r\nПоказ=-1\r\n", false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LessonEngine, RandomPeriodIsDrawnAtStartAndAfterEveryTickFromTheStartBounds)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=1\r\nОт=5\r\nДо=2\r\n");
    platform::Random::seed(2024);
    std::vector<int> expected;
    for (int i = 0; i < 4; ++i)
        expected.push_back(int(platform::roundHalfEven(platform::Random::draw() * (120000.0 - 300000.0) + 300000.0)));
    platform::Random::seed(2024);
    engine->start(path);
    EXPECT_EQ(engine->wordTimer()->interval(), expected[0]);
    // The bounds are not read again: a change of "От" and "До" waits for the next lesson.
    settings("[Настройки времени]\r\nПоказ=1\r\nОт=50\r\nДо=60\r\n");
    for (int i = 1; i < 4; ++i) {
        engine->showTimedWord(); // file order: no draw for the word itself
        EXPECT_EQ(engine->wordTimer()->interval(), expected[size_t(i)]) << i;
        EXPECT_GE(engine->wordTimer()->interval(), 120000);
        EXPECT_LE(engine->wordTimer()->interval(), 300000);
    }
    EXPECT_EQ(words.size(), 3u);
    // Once "Показ" says otherwise the period stays as it is.
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=1\r\n");
    engine->showTimedWord();
    EXPECT_EQ(engine->wordTimer()->interval(), expected[3]);
    EXPECT_TRUE(engine->wordTimer()->isActive());
}

// The pop-up readies its page a little before a timed word; it learns when from the engine.
TEST_F(LessonEngine, WordsAreAnnouncedWhenTheTimerIsArmedAndWhenTheMenuOpens)
{
    std::vector<qint64> due;
    QObject::connect(engine.get(), &lesson::LessonEngine::wordExpectedIn, [&](qint64 ms) { due.push_back(ms); });
    dictionary("a\t1\r\nb\t2\r\n");
    settings("[Настройки времени]\r\nПоказ=1\r\nОт=2\r\nДо=5\r\n");
    engine->start(path);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_NEAR(double(due[0]), engine->wordTimer()->interval(), 100);
    engine->showTimedWord();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_NEAR(double(due[1]), engine->wordTimer()->interval(), 100); // the newly drawn period
    engine->endLesson();
    EXPECT_EQ(due.back(), -1);

    // Words on demand only: nothing is foreseen until the tray menu opens.
    due.clear();
    settings("[Настройки времени]\r\nПоказ=2\r\n");
    engine->start(path);
    EXPECT_TRUE(due.empty());
    emit engine->trayMenu()->aboutToShow();
    EXPECT_EQ(due, std::vector<qint64>{0});
    engine->endLesson();
    due.clear();
    emit engine->trayMenu()->aboutToShow(); // no lesson, no word
    EXPECT_EQ(due, std::vector<qint64>{});
}

TEST_F(LessonEngine, ATimerTickBringsAWord)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=1\r\n");
    engine->start(path);
    engine->wordTimer()->setInterval(5); // the armed period was checked above; don't wait a minute
    ASSERT_TRUE(testsupport::waitFor([&] { return !words.empty(); }));
    EXPECT_EQ(words[0], "a1");
}

TEST_F(LessonEngine, WordsCarryTheirCharsetFolderAndCounts)
{
    dictionary("a\t1\r\nb\t2\r\nc\t3\r\n");
    settings("[Настройки времени]\r\nПоказ=2\r\n[Настройки показа]\r\nНе повторять=1\r\n");
    engine->start(path);
    engine->showNextWord();
    EXPECT_EQ(words, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(charsets, (std::vector<std::string>{"windows-1251"}));
    EXPECT_EQ(folders, (std::vector<QString>{QString::fromStdString(dir.path())}));
    EXPECT_EQ(NamedValues::text("dct_count"), "3");
    EXPECT_EQ(NamedValues::text("dct_rest"), "2");
    EXPECT_EQ(counts.back(), (std::pair<long long, long long>{3, 2})); // the word carries them too

    dictionary("слово\tперевод\r\n", "utf8.txt");
    engine->start(path);
    engine->showNextWord();
    EXPECT_EQ(words.back(), "словоперевод");
    EXPECT_EQ(charsets.back(), "utf-8");
    EXPECT_EQ(NamedValues::text("dct_count"), "1");
    EXPECT_EQ(NamedValues::text("dct_rest"), "0");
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
    EXPECT_EQ(words[0], "слово" + hidden);
}

// Every way of asking for a word, each ending a one-word lesson with the exhaustion message.
struct EntryPoint {
    const char *name;
    std::function<void(lesson::LessonEngine &)> ask;
};

class LessonEntryPoint : public LessonEngine, public ::testing::WithParamInterface<EntryPoint> {};

TEST_P(LessonEntryPoint, BringsTheWordThenTheExhaustionMessage)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=2\r\n[Настройки показа]\r\nНе повторять=1\r\nВразброс=1\r\n");
    engine->start(path);
    GetParam().ask(*engine);
    EXPECT_EQ(words, (std::vector<std::string>{"a1"}));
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

INSTANTIATE_TEST_SUITE_P(All, LessonEntryPoint, ::testing::Values(
    EntryPoint{"tray_left_click", [](lesson::LessonEngine &e) { emit e.trayIcon()->activated(QSystemTrayIcon::Trigger); }},
    EntryPoint{"tray_menu_first_item", [](lesson::LessonEngine &e) { e.trayMenu()->actions().at(0)->trigger(); }},
    EntryPoint{"new_word_button", [](lesson::LessonEngine &e) { e.showNextWord(); }},
    EntryPoint{"timer_tick", [](lesson::LessonEngine &e) { e.showTimedWord(); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LessonEngine, OtherTrayMessagesBringNoWord)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=2\r\n");
    engine->start(path);
    for (auto r : {QSystemTrayIcon::Context, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick})
        emit engine->trayIcon()->activated(r);
    engine->trayMenu()->actions().at(1)->trigger(); // the separator
    EXPECT_TRUE(words.empty());
    EXPECT_TRUE(engine->inLesson());
}

TEST_F(LessonEngine, ATickOrTrayClickAfterTheProgramEndedBringsNoWord)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=0\r\nИнтервал=1\r\n");
    engine->start(path);
    engine->wordTimer()->setInterval(5);
    platform::ProgramRun::end(); // the main window has closed
    emit engine->trayIcon()->activated(QSystemTrayIcon::Trigger);
    engine->trayMenu()->actions().at(0)->trigger();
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
        emit engine->trayIcon()->activated(QSystemTrayIcon::Trigger);
        engine->trayMenu()->actions().at(0)->trigger();
        engine->showNextWord();
        engine->endIfExhausted();
        // A real tick while the box is open, too.
        engine->wordTimer()->setInterval(1);
        QTest::qWait(20);
    };
    engine->showNextWord();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(lessonIdle());

    // Also while the "no words" box of a start is open.
    dictionary("nothing\r\n", "empty.txt");
    dialogs.messages.clear();
    dialogs.duringMessage = [&] {
        emit engine->trayIcon()->activated(QSystemTrayIcon::Trigger);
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
    engine->trayMenu()->actions().at(2)->trigger();
    EXPECT_TRUE(lessonIdle());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(NamedValues::text("dct_count"), "2");
    EXPECT_EQ(NamedValues::text("dct_rest"), "2");
}

TEST_F(LessonEngine, TheTrayMenuHasItsFourItemsWithTheFirstInBold)
{
    // The program's further items come after these, below a separator.
    const QList<QAction *> a = engine->trayMenu()->actions();
    ASSERT_GE(a.size(), 6);
    EXPECT_TRUE(a[4]->isSeparator());
    EXPECT_EQ(a.back()->text(), "Статистика");
    EXPECT_EQ(a[0]->text(), "Показать новое слово");
    EXPECT_EQ(engine->trayMenu()->defaultAction(), a[0]);
    EXPECT_TRUE(a[1]->isSeparator());
    EXPECT_EQ(a[2]->text(), "Показать программу");
    EXPECT_EQ(a[3]->text(), "Выход");
    EXPECT_EQ(engine->trayIcon()->contextMenu(), engine->trayMenu());
    EXPECT_FALSE(engine->trayIcon()->icon().isNull()); // the program's own picture
    EXPECT_FALSE(engine->trayIcon()->isVisible());
    EXPECT_FALSE(engine->wordTimer()->isActive());
}

TEST_F(LessonEngine, ExitEndsTheEventLoopWithoutClosingTheMainWindow)
{
    dictionary("a\t1\r\n");
    settings("[Настройки времени]\r\nПоказ=2\r\n");
    engine->start(path);
    QTimer::singleShot(0, [&] { engine->trayMenu()->actions().at(3)->trigger(); });
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    failsafe.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(engine->trayActive());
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
    lesson::TrayStandIn *s = engine->standIn();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(engine->trayIcon()->isVisible());
    EXPECT_TRUE(s->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(s->windowFlags() & Qt::Tool);
    EXPECT_EQ(s->windowTitle(), "Немецкий");
    EXPECT_EQ(s->newWordButton()->text(), "Показать новое слово");
    EXPECT_TRUE(s->newWordButton()->font().bold());
    EXPECT_EQ(s->showProgramButton()->text(), "Показать программу");
    EXPECT_EQ(s->exitButton()->text(), "Выход");

    QTest::mouseClick(s->iconButton(), Qt::LeftButton);
    QTest::mouseClick(s->newWordButton(), Qt::LeftButton);
    EXPECT_EQ(words, (std::vector<std::string>{"a1", "b2"}));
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
    lesson::TrayStandIn *s = engine->standIn();
    ASSERT_NE(s, nullptr);
    emit s->iconButton()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(testsupport::waitFor([&] { return engine->trayMenu()->isVisible(); }));
    engine->trayMenu()->hide();
}

} // namespace
