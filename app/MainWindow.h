// The main window: the dictionary's path, "Запуск", the buttons to the other windows and the help menu.
#pragma once
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QMimeData;
class QLineEdit;
class QMenu;
class QPushButton;
namespace desktop {
class Dialogs;
}
namespace settings {
class Settings;
}

namespace app {

// The window's own controls; what they open is wired by the program.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // dialogs: the open dialog of "..."; dictionariesFolder: where it starts.
    // The window comes up where it was left and the path field holds the
    // last path; both are written back when the window goes.
    MainWindow(desktop::Dialogs &dialogs, const settings::Settings &programSettings, QString dictionariesFolder);
    ~MainWindow() override;

    QPushButton *editorButton() const { return m_editorButton; }
    QPushButton *dictsButton() const { return m_dictsButton; }
    QPushButton *browseButton() const { return m_browseButton; }
    QLabel *pathLabel() const { return m_pathLabel; }
    QLineEdit *pathField() const { return m_pathField; }
    QPushButton *startButton() const { return m_startButton; }
    QPushButton *helpButton() const { return m_helpButton; }
    // "Справка": "Вызов справки", "О программе", "ПОМОЧЬ АВТОРАМ (реклама)", "Статистика".
    QMenu *helpMenu() const { return m_helpMenu; }
    QAction *helpAction() const { return m_helpAction; }
    QAction *aboutAction() const { return m_aboutAction; }
    QAction *advertAction() const { return m_advertAction; }
    QAction *statisticsAction() const { return m_statisticsAction; }

    static QString openDialogFilter();
    // The local files of a drop, in order.
    static QStringList droppedPaths(const QMimeData *mime);

public slots:
    // The "..." button: the open dialog; a chosen path replaces the field's text.
    void browse();
    // "Запуск" (or Enter in the path field): the lesson with the path in the
    // field; with no path yet, the open dialog first, and the lesson with
    // what is chosen there.
    void start();
    // Each dropped file's path replaces the field's text in turn; another
    // program's file goes to the import instead.
    void takeDroppedFiles(const QStringList &paths);
    // The dictionary to start with: the field takes its path.
    void setDictionary(const QString &path);
    // Writes the dictionary path and the window's place now.
    void savePlace();
    // A close from now on opens no advertisement: nobody is there to see it
    // (a termination signal, the session's end).
    void closeWithoutAdvert() { m_quietClose = true; }

public:
    // Asked before the user's close goes on (unsaved work, say); false keeps
    // the window and the program. A quiet close asks nothing.
    void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }

signals:
    // "Запуск", with the path in the field (never an empty one).
    void startRequested(const QString &path);
    // The window is closing: the other windows are to hide now.
    void closing();
    // The main window is closed by its user: the program ends (after the
    // exit-time advertisement, which this signal may open).
    void closed();
    // One event per dropped file.
    void fileDropped(const QString &path);
    // Another program's file, chosen with "..." or dropped, to take in.
    void importRequested(const QString &path);

protected:
    void closeEvent(QCloseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    desktop::Dialogs &m_dialogs;
    const settings::Settings &m_settings;
    QString m_dictionariesFolder;
    QPushButton *m_editorButton;
    QPushButton *m_dictsButton;
    QPushButton *m_browseButton;
    std::function<bool()> m_closeGuard;
    QLabel *m_pathLabel;
    QLineEdit *m_pathField;
    QPushButton *m_startButton;
    QPushButton *m_helpButton;
    QMenu *m_helpMenu;
    QAction *m_helpAction;
    QAction *m_aboutAction;
    QAction *m_advertAction;
    QAction *m_statisticsAction;
    bool m_quietClose = false;
};

} // namespace app
