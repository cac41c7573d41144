// The global keys as the settings file gives them, the names each key goes by, and the keys' commands through the program without a notification area.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "desktop/GlobalKeyChoice.h"
#include "desktop/TrayPresence.h"
#include "desktop/TrayStandIn.h"
#include "lesson/LessonEngine.h"
#include "lesson/LessonMenu.h"
#include "lesson/WordPopup.h"
#include "progress/ProgressStore.h"
#include "support/Doubles.h"
#include "support/Text.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::cp;
using testsupport::GuiTest;
using testsupport::waitFor;

namespace {

QStringList texts(const QList<desktop::GlobalKey> &keys)
{
    QStringList out;
    for (const desktop::GlobalKey &k : keys)
        out << QString::number(int(k.command)) + QLatin1Char(':') + k.text();
    return out;
}

class GlobalKeysTest : public GuiTest {};

// Section "Дополнительно" as written by hand -> the keys (command:key, 0 word,
// 1 reveal, 2 close), how many messages tell of it, and a text each holds.
TEST_F(GlobalKeysTest, TheSettingsGiveEachCommandItsKeyOrTheDefault)
{
    const QStringList defaults{"0:Ctrl+Alt+Z", "1:Ctrl+Alt+X", "2:Ctrl+Alt+C"};
    struct {
        const char *section;
        QStringList keys;
        qsizetype messages;
        QStringList told;
    } cases[] = {
        {"", defaults, 0, {}},
        {"Клавиша слова=\r\nКлавиша перевода=\r\n", defaults, 0, {}},
        {"Клавиша слова=Ctrl+Shift+F8\r\n", {"0:Ctrl+Shift+F8", "1:Ctrl+Alt+X", "2:Ctrl+Alt+C"}, 0, {}},
        {"Клавиша слова= ctrl + alt + q \r\n", {"0:Ctrl+Alt+Q", "1:Ctrl+Alt+X", "2:Ctrl+Alt+C"}, 0, {}},
        {"Клавиша слова=Meta+PgDown\r\nКлавиша закрытия=F9\r\n", {"0:Meta+PgDown", "1:Ctrl+Alt+X", "2:F9"}, 0, {}},
        {"Клавиша перевода=нет\r\nКлавиша закрытия=-\r\n", {"0:Ctrl+Alt+Z"}, 0, {}},
        {"Клавиша слова=НЕТ\r\n", {"1:Ctrl+Alt+X", "2:Ctrl+Alt+C"}, 0, {}},
        // What cannot be a global key gives the default, and is told of.
        {"Клавиша слова=Ctrl+Alt+Щ\r\n",
         defaults,
         1,
         {"«Клавиша слова=Ctrl+Alt+Щ»", "Вместо него действует Ctrl+Alt+Z"}},
        {"Клавиша перевода=X\r\n", defaults, 1, {"«Клавиша перевода=X»", "действует Ctrl+Alt+X"}},
        {"Клавиша закрытия=Shift+Q\r\n", defaults, 1, {"«Клавиша закрытия=Shift+Q»"}},
        {"Клавиша слова=Ctrl+Alt+Z, Ctrl+Q\r\n", defaults, 1, {"Ctrl+Q»"}},
        {"Клавиша слова=Ctrl+Alt+Вперёд\r\n", defaults, 1, {"Вперёд»"}},
        {"Клавиша слова=Ctrl+Alt+Num+1\r\n", defaults, 1, {"Num+1»"}},
        // A key given twice stays with the first command.
        {"Клавиша слова=Ctrl+Alt+X\r\n",
         {"0:Ctrl+Alt+X", "2:Ctrl+Alt+C"},
         1,
         {"Сочетание Ctrl+Alt+X задано и в «Клавиша слова», и в «Клавиша перевода»"}},
        {"Клавиша слова=Ctrl+Alt+?\r\nКлавиша закрытия=Ctrl+Alt+Z\r\n",
         {"0:Ctrl+Alt+Z", "1:Ctrl+Alt+X"},
         2,
         {"«Клавиша слова=Ctrl+Alt+?»", "и в «Клавиша слова», и в «Клавиша закрытия»"}},
        // The answers' keys (3 "Знаю", 4 "Не знаю") only with spaced repetition on.
        {"Клавиша «Знаю»=Ctrl+Alt+K\r\nИнтервальное повторение=0\r\n", defaults, 0, {}},
        {"Интервальное повторение=1\r\n", defaults + QStringList{"3:Ctrl+Alt+1", "4:Ctrl+Alt+2"}, 0, {}},
        {"Интервальное повторение=1\r\nКлавиша «Знаю»=Ctrl+Alt+K\r\nКлавиша «Не знаю»=нет\r\n",
         defaults + QStringList{"3:Ctrl+Alt+K"},
         0,
         {}},
        {"Интервальное повторение=1\r\nКлавиша «Не знаю»=Ctrl+Alt+C\r\n",
         defaults + QStringList{"3:Ctrl+Alt+1"},
         1,
         {"и в «Клавиша закрытия», и в «Клавиша «Не знаю»»"}},
    };
    for (const auto &c : cases) {
        writeSettings(cp((std::string("[Дополнительно]\r\n") + c.section).c_str()));
        const desktop::GlobalKeyChoice choice = desktop::GlobalKeyChoice::read(settingsFile);
        EXPECT_EQ(texts(choice.keys), c.keys) << c.section;
        const QString all = choice.problems.join('\n');
        EXPECT_EQ(choice.problems.size(), c.messages) << c.section << all.toStdString();
        for (const QString &t : c.told)
            EXPECT_TRUE(all.contains(t)) << all.toStdString() << " / " << t.toStdString();
    }
}

TEST_F(GlobalKeysTest, EachKeyHasItsXKeysymAndItsPortalTrigger)
{
    struct {
        const char *text;
        uint32_t keysym;
        const char *trigger;
    } cases[] = {
        {"Ctrl+Alt+Z", 0x7a, "CTRL+ALT+z"},           {"Ctrl+Alt+7", 0x37, "CTRL+ALT+7"},
        {"Meta+Shift+F12", 0xffc9, "SHIFT+LOGO+F12"}, {"F1", 0xffbe, "F1"},
        {"Ctrl+Alt+PgDown", 0xff56, "CTRL+ALT+Next"}, {"Alt+Space", 0x20, "ALT+space"},
        {"Ctrl+Alt+Esc", 0xff1b, "CTRL+ALT+Escape"},  {"Ctrl+Alt+,", 0x2c, "CTRL+ALT+comma"},
        {"Ctrl+Alt++", 0x2b, "CTRL+ALT+plus"},
    };
    for (const auto &c : cases) {
        const std::optional<QKeyCombination> parsed = desktop::GlobalKey::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(parsed) << c.text;
        const desktop::GlobalKey key{desktop::GlobalCommand::Word, *parsed};
        EXPECT_EQ(key.text(), QString::fromUtf8(c.text));
        EXPECT_EQ(key.keysym(), c.keysym) << c.text;
        EXPECT_EQ(key.portalTrigger(), QString::fromUtf8(c.trigger));
    }
}

// With no notification area the stand-in shows, and the keys still bring,
// reveal and close words: during a lesson only.
TEST_F(GlobalKeysTest, AGlobalKeyBringsAWordWithoutATray)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()); // Qt's offscreen platform has none
    const std::string dict = dir.write("Слова.txt", cp("a\t1\r\nb\t2\r\nc\t3\r\n"));
    writeSettings(cp("[Настройки времени]\r\nПоказ=2\r\n[Настройки показа]\r\nНе "
                     "повторять=1\r\n[Дополнительно]\r\nКлавиша слова=Ctrl+Shift+F5\r\n"));
    app::Program program(services(), folders, setup());
    ASSERT_TRUE(waitFor([&] { return !globalKeys.bound.empty(); }));
    ASSERT_EQ(globalKeys.bound.size(), 1u);
    EXPECT_EQ(texts(globalKeys.bound[0]), (QStringList{"0:Ctrl+Shift+F5", "1:Ctrl+Alt+X", "2:Ctrl+Alt+C"}));
    EXPECT_TRUE(dialogs.messages.empty());
    lesson::LessonEngine *engine = program.engine();
    lesson::WordPopup *popup = program.popupWindow();

    // Outside a lesson the keys do nothing.
    emit globalKeys.wordRequested();
    EXPECT_FALSE(popup->isVisible());

    program.mainWindow().pathField()->setText(QString::fromStdString(dict));
    QTest::mouseClick(program.mainWindow().startButton(), Qt::LeftButton);
    ASSERT_TRUE(engine->inLesson());
    ASSERT_NE(engine->trayPresence()->standIn(), nullptr);
    EXPECT_TRUE(engine->trayPresence()->standIn()->isVisible());
    EXPECT_FALSE(popup->isVisible());

    emit globalKeys.wordRequested();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(engine->wordsLeft(), 2u);
    emit globalKeys.revealRequested(); // a page without a hidden translation: nothing to do
    emit globalKeys.closeRequested();
    EXPECT_FALSE(popup->isVisible());
    emit globalKeys.closeRequested(); // put away already: nothing more
    emit globalKeys.wordRequested();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(engine->wordsLeft(), 1u);

    // "Показать программу": the lesson ends, the pop-up keeps its word, and the keys rest.
    engine->endLesson();
    emit globalKeys.closeRequested();
    emit globalKeys.wordRequested();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(engine->wordsLeft(), 0u);
    EXPECT_TRUE(dialogs.messages.empty());
}

// With spaced repetition on, the answers' keys answer the word on show, once;
// switching the mode in the tray menu takes them or gives them back, and a
// problem with them is told once.
TEST_F(GlobalKeysTest, TheAnswerKeysComeAndGoWithSpacedRepetition)
{
    const std::string dict = dir.write("Слова.txt", cp("a\t1\r\nb\t2\r\n"));
    writeSettings(cp("[Настройки времени]\r\nПоказ=2\r\n[Дополнительно]\r\nИнтервальное повторение=1\r\n"
                     "Клавиша «Знаю»=Ctrl+Alt+Ъ\r\n"));
    app::Program program(services(), folders, setup());
    ASSERT_TRUE(waitFor([&] { return !globalKeys.bound.empty(); }));
    EXPECT_EQ(texts(globalKeys.bound.back()).mid(3), (QStringList{"3:Ctrl+Alt+1", "4:Ctrl+Alt+2"}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    lesson::LessonEngine *engine = program.engine();
    lesson::WordPopup *popup = program.popupWindow();
    program.mainWindow().pathField()->setText(QString::fromStdString(dict));
    QTest::mouseClick(program.mainWindow().startButton(), Qt::LeftButton);
    ASSERT_TRUE(engine->inLesson());

    emit globalKeys.wordRequested();
    ASSERT_TRUE(popup->isVisible());
    emit globalKeys.answerRequested(false);
    emit globalKeys.answerRequested(true); // answered already: nothing more
    {
        progress::ProgressStore store(folders.progressPath(), progress::ProgressStore::Access::ReadOnly);
        ASSERT_TRUE(store.isOpen()) << store.problem().toStdString();
        const auto answered = store.words(QFileInfo(QString::fromStdString(dict)).absoluteFilePath());
        ASSERT_EQ(answered.size(), 1u);
        EXPECT_EQ(answered[0].reviews, 1);
        const auto log = store.answers(QFileInfo(QString::fromStdString(dict)).absoluteFilePath());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].grade, progress::Grade::Again);
    }

    engine->lessonMenu()->spacedAction()->trigger(); // off: the answers' keys go
    EXPECT_EQ(texts(globalKeys.bound.back()).size(), 3);
    engine->lessonMenu()->spacedAction()->trigger(); // on again: back, and told no more
    EXPECT_EQ(texts(globalKeys.bound.back()).size(), 5);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// What the settings file or the desktop says against a key is told in a box of its own.
TEST_F(GlobalKeysTest, ProblemsWithTheKeysAreToldToTheUser)
{
    writeSettings(cp("[Дополнительно]\r\nКлавиша закрытия=Ctrl+Alt+Ы\r\n"));
    app::Program program(services(), folders, setup());
    ASSERT_TRUE(waitFor([&] { return !globalKeys.bound.empty(); }));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains("«Клавиша закрытия=Ctrl+Alt+Ы»"));
    EXPECT_EQ(dialogs.messages[0].title, "Глобальные клавиши");
    EXPECT_EQ(dialogs.messages[0].icon, desktop::MsgIcon::Warning);
    EXPECT_EQ(texts(globalKeys.bound[0]).last(), "2:Ctrl+Alt+C");

    emit globalKeys.problemFound("Сочетание Ctrl+Alt+Z уже занято другой программой");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, "Сочетание Ctrl+Alt+Z уже занято другой программой");
}

} // namespace
