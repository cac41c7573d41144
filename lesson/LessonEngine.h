// The lesson engine: loads the dictionary, runs the word timer and tray icon, picks and formats words.
#pragma once
#include "lesson/LessonWords.h"
#include "lesson/Word.h"

#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <memory>

class QAction;
class QMenu;
class QTimer;
class QWidget;

namespace lesson {

class TrayStandIn;

class LessonEngine : public QObject {
    Q_OBJECT
public:
    // mainWindow: hidden during a lesson, shown again when it ends; it owns the tray menu.
    explicit LessonEngine(QWidget *mainWindow);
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

signals:
    void wordPicked(const lesson::Word &word);
    // A word is likely in about `ms` milliseconds: the timer's next tick, or
    // 0 when the tray menu opens; negative: no timed word is coming.
    void wordExpectedIn(qint64 ms);
    // "Статистика" in the tray menu.
    void statisticsRequested();

protected:
    // Watches the pointer come onto the icon.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // A left click on the icon brings the next word; the right button's menu
    // is the icon's own context menu.
    void trayActivated(QSystemTrayIcon::ActivationReason reason);

private:
    void setTrayActive(bool on);
    // A message box owned by the active window, or else the main window.
    void message(const QString &text, const QString &title, bool error);
    // The exhaustion message, unless one is open already.
    void reportExhausted();
    void armNextRandomPeriod();

    QWidget *m_main;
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
    TrayStandIn *m_standIn = nullptr;
    bool m_messageOpen = false;
};

} // namespace lesson
