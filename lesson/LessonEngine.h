// The lesson engine: loads the dictionary, runs the word timer and tray icon, picks and formats words.
#pragma once
#include "lesson/LessonWords.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTimer;
class QWidget;

namespace lesson {
class TrayStandIn;
}

namespace lesson {

class LessonEngine : public QObject {
    Q_OBJECT
public:
    explicit LessonEngine(QWidget *mainWindow);
    ~LessonEngine() override;

    // Pulls the dictionary path (the main window's path field).
    std::function<QString()> DictionaryPath;

    // The tray menu's items, by index.
    enum TrayItem { NewWord = 0, Separator = 1, ShowProgram = 2, Exit = 3 };

    // The parts a lesson is driven through, for the wiring and for tests.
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
    void doStart();
    void doNextWord();
    void doCheckEmpty();

    // The icon's clicks: a left click brings the next word, a right click the menu.
    void onTrayActivated(QSystemTrayIcon::ActivationReason reason);
    void onTimerTick();
    void onTrayMenuItem(int index);

signals:
    // One word as an HTML fragment, with the charset of its bytes and the
    // dictionary's folder (where the word's pictures are).
    void onWord(const QByteArray &html, const QByteArray &charset, const QString &folder);

private:
    void showNextWord();
    void endLesson();
    void setTrayActive(bool on);
    // A message box owned by the active window, or else the main window.
    void message(const QString &text, const QString &title, bool error);
    // The exhaustion message, unless one is open already.
    void reportExhausted();

    QWidget *m_main;
    QString m_tooltip;
    QString m_folder; // the dictionary's
    long long m_intervalFrom = 0; // ms
    long long m_intervalTo = 0;   // ms
    std::unique_ptr<WordList> m_words;
    QSystemTrayIcon *m_tray = nullptr;
    QTimer *m_timer = nullptr;
    QMenu *m_menu = nullptr;
    TrayStandIn *m_standIn = nullptr;
    bool m_messageOpen = false;
};

} // namespace lesson
