// The lesson engine: loads the dictionary, runs the word timer and tray icon, picks and formats words.
#pragma once
#include "lesson/LessonWords.h"
#include "lesson/Word.h"
#include "desktop/DesktopServices.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <memory>

class QAction;
class QMenu;
class QTimer;
class QWidget;

namespace app {
class ProgramFolders;
}
namespace settings {
class Settings;
}

namespace lesson {

class TrayStandIn;

class LessonEngine : public QObject {
    Q_OBJECT
public:
    // mainWindow: hidden during a lesson, shown again when it ends; it owns
    // the tray menu. folders: where "Звук.wav", played with each word when
    // the settings ask for it, is looked for.
    LessonEngine(QWidget *mainWindow, const desktop::DesktopServices &services, settings::Settings &programSettings,
                 const app::ProgramFolders &folders);
    ~LessonEngine() override;

    // The parts a lesson is driven through, for tests.
    QSystemTrayIcon *trayIcon(); // made on first use
    QMenu *trayMenu() const { return m_menu; }
    QTimer *wordTimer() const { return m_timer; }
    // Shown instead of the icon during a lesson when the desktop has no
    // notification area; it offers the same commands.
    TrayStandIn *standIn() const { return m_standIn; }
    // True from a successful load until the lesson ends.
    bool inLesson() const { return m_words != nullptr; }
    // The icon (or its stand-in) is shown.
    bool trayActive() const;
    // The words left in the lesson list (0 outside a lesson).
    size_t wordsLeft() const { return m_words ? m_words->size() : 0; }

    // The tray menu's own switches and the pause.
    QAction *speakAction() const { return m_speakAction; }
    QAction *quietAction() const { return m_quietAction; }
    QMenu *pauseMenu() const { return m_pauseMenu; }
    QAction *resumeAction() const { return m_resumeAction; }
    // Until when timed words wait; invalid when they do not.
    QDateTime pausedUntil() const { return m_pauseUntil; }
    // Looks at the clock now and then during a pause, to end it in time.
    QTimer *pauseTimer() const { return m_pauseTimer; }
    // A timed word fell while another program was full-screen and waits.
    bool wordHeldBack() const { return m_heldBack; }
    // Asks every few seconds whether that program is still full-screen.
    QTimer *fullScreenPoll() const { return m_fullScreenPoll; }
    static constexpr int kFullScreenPollMs = 3000;

public slots:
    // "Запуск": loads the dictionary at path and starts a lesson, or says why it cannot.
    void start(const QString &path);
    // The next word now (the tray icon, its menu, the pop-up's "Новое слово").
    void showNextWord();
    // A tick of the word timer: the next word, and in random mode the next period.
    void showTimedWord();
    // The pop-up was put away: a lesson whose words ran out ends.
    void endIfExhausted();
    // "Показать программу": the main window comes back; the pop-up keeps its word.
    void endLesson();
    // "Выход": the program ends at once, without the main window's close.
    void quitProgram();
    // "Пауза": no timed word until the end of the pause (stored, so it holds
    // after a restart); clicks still bring words.
    void pause(lesson::PauseLength length);
    // "Продолжить": the pause ends now.
    void resume();

signals:
    void wordPicked(const lesson::Word &word);
    // A word is likely in about `ms` milliseconds: the timer's next tick, or
    // 0 when the tray menu opens; negative: no timed word is coming.
    void wordExpectedIn(qint64 ms);
    // "Статистика" in the tray menu.
    void statisticsRequested();
    // A word was shown while "Произносить слова" is on.
    void wordToSpeak(const lesson::Word &word);

protected:
    // Watches the pointer come onto the icon.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // A left click on the icon brings the next word; the right button's menu
    // is the icon's own context menu.
    void trayActivated(QSystemTrayIcon::ActivationReason reason);
    // The pause timer: a pause whose time has come ends.
    void checkPause();
    // The full-screen poll: a held-back word comes once that program is no
    // longer full-screen (or the user no longer wants the quiet).
    void checkFullScreen();

private:
    void setTrayActive(bool on);
    // A message box owned by the active window, or else the main window.
    void message(const QString &text, const QString &title, bool error);
    // The exhaustion message, unless one is open already.
    void reportExhausted();
    void armNextRandomPeriod();
    // Tells the pop-up when the timer's next word falls (-1: none, as in a pause).
    void announceNextTick();
    // "Показ" says random periods.
    bool randomMode() const;
    // Whether the pause is on at that moment.
    bool pausedAt(const QDateTime &when) const;
    void armPauseTimer();
    void clearPause();
    // The tooltip: the dictionary's name, and the pause's end while there is one.
    QString trayTip() const;
    void updateTrayTip();
    // The item is usable only where a speech engine is; otherwise its tooltip says why.
    void updateSpeakItem();
    void dropHeldWord();

    QWidget *m_main;
    desktop::DesktopServices m_services;
    settings::Settings &m_settings;
    const app::ProgramFolders &m_folders;
    QString m_tooltip;
    QString m_folder; // the dictionary's
    QString m_dictionary; // its absolute path
    long long m_count = 0; // the words it holds
    long long m_intervalFrom = 0; // ms
    long long m_intervalTo = 0;   // ms
    std::unique_ptr<WordList> m_words;
    QSystemTrayIcon *m_tray = nullptr;
    QTimer *m_timer = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_newWordAction = nullptr;
    QAction *m_showProgramAction = nullptr;
    QAction *m_exitAction = nullptr;
    QAction *m_statisticsAction = nullptr;
    QAction *m_speakAction = nullptr;
    QAction *m_quietAction = nullptr;
    QMenu *m_pauseMenu = nullptr;
    QAction *m_resumeAction = nullptr;
    QTimer *m_pauseTimer = nullptr;
    QDateTime m_pauseUntil;
    QTimer *m_fullScreenPoll = nullptr;
    bool m_heldBack = false;
    TrayStandIn *m_standIn = nullptr;
    bool m_messageOpen = false;
};

} // namespace lesson
