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
}
namespace online {
class OnlineDictionariesWindow;
}
namespace settings {
class DisplaySettingsBox;
class TimeSettingsBox;
}

namespace app {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // The elements, for the wiring and for tests.
    QPushButton *editorButton = nullptr;
    online::OnlineDictionariesWindow *onlineWindow = nullptr;
    QPushButton *dictsButton = nullptr;
    QPushButton *browseButton = nullptr;
    QLabel *pathLabel = nullptr;
    QLineEdit *pathField = nullptr;
    QPushButton *startButton = nullptr;
    QPushButton *helpButton = nullptr;
    editor::EditorWindow *editorWindow = nullptr;
    lesson::WordPopup *popupWindow = nullptr;
    settings::TimeSettingsBox *timeGroup = nullptr;
    settings::DisplaySettingsBox *displayGroup = nullptr;
    lesson::LessonEngine *engine = nullptr;
    QMenu *helpMenu = nullptr;
    help::AdvertWindow *advertWindow = nullptr;
    StartupRaise *startup = nullptr;
    help::ExitAdvert *exitAdvert = nullptr;

    static QString openDialogFilter();
    // The local files of a drop, in order.
    static QStringList droppedPaths(const QMimeData *mime);

public slots:
    // The "..." button: the open dialog; a chosen path replaces the field's text.
    void doBrowse();
    // Each dropped file's path replaces the field's text in turn.
    void doDropFiles(const QStringList &paths);
    // The help menu's router: 0 help, 1 about, 2 the separator, 3 advertising.
    void doHelpItem(int index);

signals:
    // Fired by the close sequence, after the child windows are hidden.
    void onClose();
    // One event per dropped file.
    void onDropFile(const QString &path);

protected:
    void closeEvent(QCloseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;
};

} // namespace app
