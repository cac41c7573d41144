// The pop-up's "Язык произношения" submenu: the languages with voices in Russian, the common ones first, the choice kept for the dictionary on show.
#include "lesson/SpeechLanguageMenu.h"
#include "lesson/WordSpeaker.h"
#include "support/Doubles.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class SpeechLanguageMenu : public testsupport::GuiTest {
protected:
    // The items' names, checked ones marked "*", separators "-", submenus with theirs in brackets.
    static QStringList items(QMenu *menu)
    {
        emit menu->aboutToShow();
        QStringList out;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                out << "-";
            else if (a->menu())
                out << a->text() + " [" + items(a->menu()).join(", ") + "]";
            else
                out << (a->isChecked() ? "*" : "") + a->text() + (a->isEnabled() ? "" : " (off)");
        }
        return out;
    }
    static QAction *item(QMenu *menu, const QString &name)
    {
        for (QAction *a : menu->actions()) {
            if (a->text() == name)
                return a;
            if (a->menu())
                if (QAction *inner = item(a->menu(), name))
                    return inner;
        }
        return nullptr;
    }
    QString dictionary = QString::fromStdString(dir.file("Немецкий.txt"));
    QString progress = QString::fromStdString(dir.file("Прогресс.sqlite"));
    QWidget owner;
    lesson::WordSpeaker speaker{speech, settingsFile, progress};
    QString shown = dictionary;
    lesson::SpeechLanguageMenu menu{speech, speaker, [this] { return shown; }, &owner};
};

TEST_F(SpeechLanguageMenu, ListsTheVoicesLanguagesAndKeepsTheChoiceForTheDictionary)
{
    // Nothing starts the synthesizer before the menu is opened (the program
    // waits light, and a portable copy writes nothing outside its folder).
    EXPECT_EQ(speech.prepared, 0);
    // Before the synthesizer has started: it is started, and the menu says it is looking.
    EXPECT_EQ(items(menu.menu()), (QStringList{"*Определять сам", "-", "Голоса ищутся… (off)"}));
    EXPECT_GE(speech.prepared, 1);
    // A synthesizer with no voices at all, or none working, says so.
    emit speech.languagesFound();
    EXPECT_EQ(items(menu.menu()), (QStringList{"*Определять сам", "-", "Голосов не найдено (off)"}));
    speech.reason = "Синтезатор речи не отвечает: слова показываются без произношения.";
    EXPECT_EQ(items(menu.menu()).last(), "Синтезатор речи не отвечает: слова показываются без произношения. (off)");
    speech.reason.clear();

    speech.voices = {QLocale("en_US"), QLocale("en_GB"), QLocale("de_DE"), QLocale("ru_RU"), QLocale("fr_FR"),
                     QLocale("cy_GB"), QLocale("eo"),    QLocale("ja_JP")};
    EXPECT_EQ(items(menu.menu()), (QStringList{"*Определять сам", "-", "Английский", "Немецкий", "Русский",
                                               "Французский", "Другие языки [Валлийский, Эсперанто, Японский]"}));

    QSignalSpy chosen(&menu, &lesson::SpeechLanguageMenu::chosen);
    item(menu.menu(), "Немецкий")->trigger();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toString(), "de");
    EXPECT_EQ(items(menu.menu())[3], "*Немецкий");
    EXPECT_EQ(items(menu.menu())[0], "Определять сам");
    // Kept in the progress file for the next run.
    EXPECT_EQ(lesson::WordSpeaker(speech, settingsFile, progress).chosenLanguage(dictionary), "de");

    // A language from the further list; then back to the program's own guess.
    item(menu.menu(), "Валлийский")->trigger();
    EXPECT_EQ(speaker.chosenLanguage(dictionary), "cy");
    item(menu.menu(), "Определять сам")->trigger();
    EXPECT_EQ(speaker.chosenLanguage(dictionary), "");
    EXPECT_EQ(lesson::WordSpeaker(speech, settingsFile, progress).chosenLanguage(dictionary), "");

    // A language chosen when it had a voice stays listed (and checked) after the voice has gone.
    item(menu.menu(), "Японский")->trigger();
    speech.voices = {QLocale("en_US")};
    EXPECT_EQ(items(menu.menu()), (QStringList{"Определять сам", "-", "Английский", "Другие языки [*Японский]"}));

    // With no word on show there is no dictionary to choose for.
    shown.clear();
    EXPECT_EQ(items(menu.menu()), (QStringList{"*Определять сам (off)", "-", "Английский (off)"}));
}

} // namespace
