// The lesson engine: loads the dictionary, runs the lesson from its start to its end, picks the words and wires the lesson's parts.
#pragma once
#include "desktop/DesktopServices.h"
#include "lesson/LessonDictionary.h"
#include "lesson/Word.h"
#include "lesson/WordSound.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace app {
class ProgramFolders;
}
namespace desktop {
class TrayPresence;
}
namespace files {
class Random;
}
namespace settings {
class Settings;
}

namespace lesson {

class FullScreenHold;
class LessonMenu;
class SpacedRepetition;
class PauseKeeper;
class WordSchedule;

class LessonEngine : public QObject {
    Q_OBJECT
public:
    // mainWindow: hidden during a lesson, shown again when it ends; it owns
    // the tray menu. folders: where "Звук.wav", played with each word when
    // the settings ask for it, is looked for. random: the program's one
    // generator, seeded from the time of day when the engine is made.
    LessonEngine(QWidget *mainWindow, const desktop::DesktopServices &services, settings::Settings &programSettings,
                 const app::ProgramFolders &folders, files::Random &random);
    ~LessonEngine() override;

    // The lesson's parts.
    LessonMenu *lessonMenu() const { return m_menu.get(); }
    desktop::TrayPresence *trayPresence() const { return m_tray.get(); }
    WordSchedule *wordSchedule() const { return m_schedule.get(); }
    PauseKeeper *pauseKeeper() const { return m_pause.get(); }
    FullScreenHold *fullScreenHold() const { return m_hold.get(); }

    // True from a successful load until the lesson ends.
    bool inLesson() const { return m_words != nullptr; }
    // The words left in the lesson list (0 outside a lesson).
    size_t wordsLeft() const { return m_words ? m_words->size() : 0; }

public slots:
    // "Запуск": loads the dictionary at path and starts a lesson, or says why it cannot.
    void start(const QString &path);
    // Something of a word was left unsaid: a notification from the tray
    // icon (no box that would stand in the way), and the speech items'
    // tooltips.
    void tellAboutSpeech(const QString &message);
    // The next word now, as the user asked (the tray icon, its menu, the
    // pop-up's "Новое слово", a key): it takes the keyboard.
    void showNextWord();
    // A tick of the word timer: the next word, unless a pause or another
    // program's full screen holds it, and in random mode the next period.
    void showTimedWord();
    // The pop-up was put away: a lesson whose words ran out ends.
    void endIfExhausted();
    // "Показать программу": the main window comes back; the pop-up keeps its word.
    void endLesson();
    // "Выход": the program ends at once, without the main window's close,
    // unless the quit guard says no (unsaved work the user keeps).
    void quitProgram();
    // "Пауза": no timed word until the end of the pause (stored, so it holds
    // after a restart); clicks still bring words.
    void pause(lesson::PauseLength length);
    // "Продолжить": the pause ends now.
    void resume();
    // Spaced repetition: the word on show was answered, known or not.
    void answer(bool known);

signals:
    void wordPicked(const lesson::Word &word);
    // A word is likely in about `ms` milliseconds: the timer's next tick, or
    // 0 at the lesson's start and when the tray menu opens or the pointer
    // comes onto the icon; negative: no timed word is coming.
    void wordExpectedIn(qint64 ms);
    // "Статистика" in the tray menu.
    void statisticsRequested();
    // A word was shown while "Произносить слова" (or "и перевод") is on.
    void wordToSpeak(const lesson::Word &word);
    // A word was shown with speech off: nothing of the last one goes on being said.
    void silenceWanted();
    // Spaced repetition began or ended for the lesson: words are to be answered.
    void answeringChanged(bool on);
    // The dictionary chosen is a table, and the user wants it imported.
    void importWanted(const QString &path);

public:
    // Asked before "Выход" ends the program; false: it does not.
    void setQuitGuard(std::function<bool()> guard) { m_quitGuard = std::move(guard); }

private:
    // A message box owned by the active window, or else the main window.
    void message(const QString &text, const QString &title, bool error);
    // The exhaustion message, unless one is open already.
    void reportExhausted();
    // The word held back for another program's full screen may come.
    void showReleasedWord();
    // The next word; one not asked for leaves the keyboard where it is.
    void pickWord(bool asked);
    // A word to the pop-up, said and sounded as the settings ask.
    void present(Word word, bool asked, const settings::DisplayOptions &options);
    // The next word with spaced repetition.
    void pickSpacedWord(bool asked, const settings::DisplayOptions &options);
    // Spaced repetition for the running lesson, on or off; a progress file
    // that cannot be used is told of, and the lesson goes on without it.
    void setSpaced(bool on);
    // The tray's tooltip: the dictionary, the pause's end, and with spaced
    // repetition when the next word is due.
    void updateTip();

    QWidget *m_main;
    desktop::Dialogs &m_dialogs;
    files::Clock &m_clock;
    settings::Settings &m_settings;
    files::Random &m_random;
    const app::ProgramFolders &m_folders;
    std::unique_ptr<LessonMenu> m_menu;
    std::unique_ptr<desktop::TrayPresence> m_tray;
    std::function<bool()> m_quitGuard;
    std::unique_ptr<PauseKeeper> m_pause;
    std::unique_ptr<WordSchedule> m_schedule;
    std::unique_ptr<FullScreenHold> m_hold;
    WordSound m_sound;
    QString m_tooltip;                         // the dictionary's name; the pause adds its end
    std::unique_ptr<LessonDictionary> m_words; // while a lesson runs
    std::unique_ptr<SpacedRepetition> m_spaced; // while a lesson runs with spaced repetition
    std::optional<size_t> m_spacedLine;         // the line of the word on show, unanswered
    std::vector<bool> m_shownLines;             // the lines shown in the lesson, for "Не повторять"
    bool m_messageOpen = false;
};

} // namespace lesson
