// The dictionary editor window, with its tool bar, word table and mask field.
#pragma once
#include "editor/DropDownToolButton.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QToolBar;

namespace desktop {
class Dialogs;
}
namespace settings {
class Settings;
}

namespace editor {

class WordTablePanel;

class EditorWindow : public QWidget {
    Q_OBJECT
public:
    // With `buildNow` false the tool bar and the table are made when the
    // window is first shown: the main window makes the editor at start, and a
    // table nobody opens then costs nothing.
    EditorWindow(QWidget *owner, desktop::Dialogs &dialogs, const settings::Settings &programSettings,
                 bool buildNow = true);
    ~EditorWindow() override;

    // Makes the tool bar, the table and all inside it, once.
    void buildContents();
    void setVisible(bool visible) override;

    // nullptr until the contents are made.
    QToolBar *toolBar() const { return m_toolBar; }
    WordTablePanel *panel() const { return m_panel; }
    // The tool bar's commands, one action each: "Открыть", "Сохранить как",
    // "Добавить", "Удалить", "Очистить", "HTML".
    QAction *openAction() const { return m_open; }
    QAction *saveAction() const { return m_save; }
    QAction *addRowAction() const { return m_addRow; }
    QAction *deleteRowAction() const { return m_deleteRow; }
    QAction *clearAction() const { return m_clear; }
    QAction *htmlAction() const { return m_html; }
    // Ctrl+S: saves to the file the table came from (no button of its own).
    QAction *plainSaveAction() const { return m_plainSave; }
    // Unsaved changes asked about (see DictionaryEditor::settleUnsaved);
    // true when nothing is left unsaved that the user wanted kept.
    bool settleUnsaved();
    // The button that shows an action on the tool bar.
    QToolButton *toolButton(QAction *action) const;

signals:
    // What the file commands ask of the import (see DictionaryEditor).
    void importRequested(const QString &path);
    void quizletImportRequested();
    void exportRequested(const QString &dictionary);

public slots:
    // The dictionary at `path` into the table (another program's file goes
    // to the import); the window is shown.
    void openFile(const QString &path);
    // Shows the window and brings it to the front (the "Редактор" button).
    void showEditor();
    // Hides it and gives the activation back to the window that had it.
    void hideEditor();
    // Writes the window's place into the settings file (done again when it goes).
    void savePlace();

protected:
    void closeEvent(QCloseEvent *e) override;
    // A file dropped on the window is opened, or offered to the import.
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    // Transient for the owner's window: the window manager keeps it in front of it.
    void keepInFrontOfOwner();
    // One button per command: flat, text only, reached by Tab but never
    // taking the keyboard focus from a click.
    void addButton(QToolButton *button, QAction *action);
    // "Редактор словарей — name.txt", with "*" after the name while changes are unsaved.
    void showState();
    desktop::Dialogs &m_dialogs;
    const settings::Settings &m_settings;
    QPointer<QWidget> m_previous; // the window that was active when the editor was shown
    QToolBar *m_toolBar = nullptr;
    WordTablePanel *m_panel = nullptr;
    QAction *m_open = nullptr;
    QAction *m_save = nullptr;
    QAction *m_addRow = nullptr;
    QAction *m_deleteRow = nullptr;
    QAction *m_clear = nullptr;
    QAction *m_html = nullptr;
    QAction *m_plainSave = nullptr;
};

} // namespace editor
