// The dictionary editor's file work: the open and save menus, whole dictionaries and halves opened into the word table and saved from it.
#pragma once
#include "editor/WordTableModel.h"

#include <QObject>
#include <functional>
#include <string_view>

class QLineEdit;
class QMenu;
namespace desktop {
class Dialogs;
enum class MsgResult;
}

namespace editor {

class DictionaryEditor : public QObject {
    Q_OBJECT
public:
    // rows: the word table's rows; maskField: the mask strip's field;
    // owner: the panel that hosts the element, owner of its menus; dialogs:
    // the file dialogs and the boxes.
    DictionaryEditor(WordTableModel *rows, QLineEdit *maskField, QWidget *owner, desktop::Dialogs &dialogs);
    ~DictionaryEditor() override;

    QMenu *openMenu() const { return m_openMenu; }
    QMenu *saveMenu() const { return m_saveMenu; }

    static QString fileFilter();

    // The file the table came from or was last saved to; empty for a new table.
    const QString &currentPath() const { return m_path; }
    // Rows or mask changed since the table was opened, saved or begun.
    bool isModified() const { return m_modified; }
    // The file's name, or "новый словарь" for a new table.
    QString shownName() const;
    // Unsaved changes are asked about: "Сохранить изменения в «…»?" Yes
    // saves them, No lets them go, Cancel (or a save that did not happen)
    // answers false: whatever was about to happen is not to.
    bool settleUnsaved();

signals:
    // The file or the unsaved state changed (for the window's title).
    void stateChanged();
    // Another program's file to take in (empty: the user is to choose one).
    void importRequested(const QString &path);
    void quizletImportRequested();
    // The dictionary, saved, to write out for another program.
    void exportRequested(const QString &dictionary);

public slots:
    // A dictionary from a file; unsaved changes are asked about first.
    void openDictionary();
    // The dictionary at `path`, after unsaved changes are asked about;
    // another program's file is offered to the import instead.
    void openFile(const QString &path);
    // The dictionary's file written out for another program: a table never
    // saved is saved first; unsaved changes are asked about (saved, or left
    // out of the export and still unsaved in the table).
    void exportDictionary();
    // "Сохранить как": true once written.
    bool saveDictionary();
    // Saves to the file the table came from; a new table asks where, as "Сохранить как".
    bool save();
    void openWordsHalf();
    void openTranslationsHalf();
    void saveWordsHalf();
    void saveTranslationsHalf();
    // The menus pop up at the mouse pointer.
    void showOpenMenu();
    void showSaveMenu();

private:
    // Reads the dictionary at `path` into the table, or tells why not.
    void load(const QString &path);
    void openHalf(Column column);
    void saveHalf(Column column);
    QMenu *makeFileMenu(const std::function<void()> &dictionary, const std::function<void()> &words,
                        const std::function<void()> &translations);
    QString askFile(const QString &title, bool save);
    // Saves, or tells why not (files::saveFailedText); true once written.
    bool writeFile(const QString &path, std::string_view bytes);
    // The whole dictionary to `path`, after the mask's check; true once written.
    bool saveTo(const QString &path);
    // A question about an incomplete mask, before saving: true to go on.
    bool maskAccepted(const QString &mask);
    // "Да", "Нет" or "Отмена" to a question about saving the table's changes.
    desktop::MsgResult askToSave(const QString &question);
    void setState(const QString &path, bool modified);
    void markModified();

    WordTableModel *m_rows;
    QLineEdit *m_maskField;
    QWidget *m_owner;
    desktop::Dialogs &m_dialogs;
    QMenu *m_openMenu = nullptr;
    QMenu *m_saveMenu = nullptr;
    QString m_path;
    bool m_modified = false;
};

} // namespace editor
