// The main window: dictionary choice, "Запуск", the entries to every other window, and the wiring of the program.
#pragma once
#include <QWidget>

class QLabel;
class QMimeData;
class QLineEdit;
class QMenu;
class QPushButton;
namespace app {
class StartupRaise;
}
namespace editor {
class EditorWindow;
}
namespace help {
class AdvertWindow;
class ExitAdvert;
}
namespace lesson {
class LessonEngine;
class WordPopup;
class WordSpeaker;
}
namespace online {
class OnlineDictionariesWindow;
}
namespace statistics {
class StatisticsCounter;
class StatisticsWindow;
}
namespace settings {
class DisplaySettingsBox;
class TimeSettingsBox;
}

namespace app {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Makes every window and element of the program, in this order, and wires them.
    MainWindow();
    ~MainWindow() override;

    QPushButton *editorButton() const { return m_editorButton; }
    QPushButton *dictsButton() const { return m_dictsButton; }
    QPushButton *browseButton() const { return m_browseButton; }
    QLabel *pathLabel() const { return m_pathLabel; }
    QLineEdit *pathField() const { return m_pathField; }
    QPushButton *startButton() const { return m_startButton; }
    QPushButton *helpButton() const { return m_helpButton; }
    QMenu *helpMenu() const { return m_helpMenu; }
    online::OnlineDictionariesWindow *onlineWindow() const { return m_onlineWindow; }
    editor::EditorWindow *editorWindow() const { return m_editorWindow; }
    lesson::WordPopup *popupWindow() const { return m_popupWindow; }
    settings::TimeSettingsBox *timeBox() const { return m_timeBox; }
    settings::DisplaySettingsBox *displayBox() const { return m_displayBox; }
    lesson::LessonEngine *engine() const { return m_engine; }
    lesson::WordSpeaker *speaker() const { return m_speaker; }
    help::AdvertWindow *advertWindow() const { return m_advertWindow; }
    // Null until "Статистика" first opens it.
    statistics::StatisticsWindow *statisticsWindow() const { return m_statisticsWindow; }

    static QString openDialogFilter();
    // The local files of a drop, in order.
    static QStringList droppedPaths(const QMimeData *mime);

public slots:
    // The "..." button: the open dialog; a chosen path replaces the field's text.
    void browse();
    // "Статистика" (the tray menu, the help menu): the window, made on first use, reads the file and comes to the front.
    void showStatistics();
    // Each dropped file's path replaces the field's text in turn.
    void takeDroppedFiles(const QStringList &paths);
    // Writes now what the program keeps when it ends: the dictionary path and
    // the place of every window.
    void saveSettings();
    // The close for a signal: every window hides, late events are dropped and
    // the event loop ends; no advertisement opens, since nobody is there to
    // see it. The settings are written as the windows go, as on any close.
    void closeQuietly();
    // The desktop session is ending: the settings are written at once (the
    // session may end the process any moment now), and a close that follows
    // opens no advertisement.
    void prepareForSessionEnd();

signals:
    // The main window is closed by its user: the other windows are hidden, the program still runs.
    void closed();
    // One event per dropped file.
    void fileDropped(const QString &path);

protected:
    void closeEvent(QCloseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    QPushButton *m_editorButton;
    online::OnlineDictionariesWindow *m_onlineWindow;
    QPushButton *m_dictsButton;
    QPushButton *m_browseButton;
    QLabel *m_pathLabel;
    QLineEdit *m_pathField;
    QPushButton *m_startButton;
    QPushButton *m_helpButton;
    editor::EditorWindow *m_editorWindow;
    lesson::WordPopup *m_popupWindow;
    settings::TimeSettingsBox *m_timeBox;
    settings::DisplaySettingsBox *m_displayBox;
    lesson::LessonEngine *m_engine;
    lesson::WordSpeaker *m_speaker;
    QMenu *m_helpMenu;
    help::AdvertWindow *m_advertWindow;
    StartupRaise *m_startup;
    help::ExitAdvert *m_exitAdvert;
    statistics::StatisticsCounter *m_statistics;
    statistics::StatisticsWindow *m_statisticsWindow = nullptr;
    bool m_quietClose = false; // a signal or the session's end: no exit-time advertisement

    void hideOtherWindows();
};

} // namespace app
