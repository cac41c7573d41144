// The tray menu of a lesson: its commands, its two switches kept in the settings, and the pause's submenu.
#pragma once
#include "lesson/LessonWords.h"

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace desktop {
class Speech;
}
namespace settings {
class Settings;
}

namespace lesson {

class LessonMenu : public QObject {
    Q_OBJECT
public:
    // owner: the menu's parent window. The switches are written to the
    // settings as they are clicked; speech says whether words can be said.
    LessonMenu(QWidget *owner, settings::Settings &programSettings, desktop::Speech &speech, QObject *parent = nullptr);
    ~LessonMenu() override;

    QMenu *menu() const { return m_menu; }
    // "Показать новое слово", drawn bold as the menu's default.
    QAction *newWordAction() const { return m_newWord; }
    QAction *showProgramAction() const { return m_showProgram; }
    QAction *exitAction() const { return m_exit; }
    QAction *statisticsAction() const { return m_statistics; }
    // The switches "Произносить слова" (the side shown first), "Произносить и
    // перевод" (and the other side after it; one of the two at most) and "Не
    // мешать в полноэкранном режиме".
    QAction *speakAction() const { return m_speak; }
    QAction *speakBothAction() const { return m_speakBoth; }
    QAction *quietAction() const { return m_quiet; }
    // "Интервальное повторение", kept in the settings too.
    QAction *spacedAction() const { return m_spaced; }
    QMenu *pauseMenu() const { return m_pauseMenu; }
    // "Продолжить": usable only during a pause.
    QAction *resumeAction() const { return m_resume; }

    // Words are to be said: the switch is on and a speech engine is there.
    bool speaksWords() const;

public slots:
    // The switches as last stored, at a lesson's start.
    void restoreSwitches();
    // A pause began or ended: "Продолжить" follows.
    void setPaused(bool on);
    // What the speech items' tooltips tell while they are usable: the last
    // thing left unsaid ("Нет голоса для языка: немецкий").
    void setSpeechNote(const QString &note);

signals:
    // One of the pause's lengths was chosen.
    void pauseChosen(lesson::PauseLength length);
    // "Не мешать в полноэкранном режиме" was clicked (and stored).
    void quietSwitched(bool on);
    // "Интервальное повторение" was clicked (and stored).
    void spacedSwitched(bool on);

private:
    // The item is usable only where a speech engine is; otherwise its tooltip says why.
    void updateSpeakItem();
    // The speech switches into the settings.
    void storeSpeaking();

    settings::Settings &m_settings;
    desktop::Speech &m_speech;
    QMenu *m_menu;
    QAction *m_newWord;
    QAction *m_showProgram;
    QAction *m_exit;
    QAction *m_speak;
    QAction *m_speakBoth;
    QString m_speechNote;
    QAction *m_quiet;
    QAction *m_spaced;
    QMenu *m_pauseMenu;
    QAction *m_resume;
    QAction *m_statistics;
};

} // namespace lesson
