// The main window: dictionary choice, "Запуск", the entries to every other window, and the wiring of the program.
#pragma once
#include <QWidget>

class QLabel;
class QMimeData;
class QLineEdit;
class QMenu;
class QPushButton;
class TClassChildForm_E22E18;
class TClassChildForm_E3D4FC;
class TClassChildForm_E6E5CC;
class TClassChildGroupBox_E441B8;
class TClassChildGroupBox_E5B44C;
class TClassChildForm_E88704;
class ThiInlineCode_E4C200;
class ThiInlineCode_E4070C;
class ThiInlineCode_E5DF54;

class TClassMainForm_E226E0 : public QWidget {
    Q_OBJECT
public:
    TClassMainForm_E226E0();
    ~TClassMainForm_E226E0() override;

    // The elements, for the wiring and for tests.
    QPushButton *editorButton = nullptr;
    TClassChildForm_E22E18 *onlineWindow = nullptr;
    QPushButton *dictsButton = nullptr;
    QPushButton *browseButton = nullptr;
    QLabel *pathLabel = nullptr;
    QLineEdit *pathField = nullptr;
    QPushButton *startButton = nullptr;
    QPushButton *helpButton = nullptr;
    TClassChildForm_E3D4FC *editorWindow = nullptr;
    TClassChildForm_E6E5CC *popupWindow = nullptr;
    TClassChildGroupBox_E441B8 *timeGroup = nullptr;
    TClassChildGroupBox_E5B44C *displayGroup = nullptr;
    ThiInlineCode_E4C200 *engine = nullptr;
    QMenu *helpMenu = nullptr;
    TClassChildForm_E88704 *advertWindow = nullptr;
    ThiInlineCode_E4070C *startup = nullptr;
    ThiInlineCode_E5DF54 *exitAdvert = nullptr;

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
