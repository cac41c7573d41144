// The dictionary editor's file work: the open and save menus, whole dictionaries and halves opened into the word table and saved from it.
#pragma once
#include "editor/WordTableModel.h"

#include <QObject>
#include <string_view>

class QLineEdit;
class QMenu;
namespace desktop {
class Dialogs;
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

public slots:
    void openDictionary();
    void saveDictionary();
    void openWordsHalf();
    void openTranslationsHalf();
    void saveWordsHalf();
    void saveTranslationsHalf();
    // The menus pop up at the mouse pointer.
    void showOpenMenu();
    void showSaveMenu();

private:
    void openHalf(Column column);
    void saveHalf(Column column);
    QMenu *makeFileMenu(void (DictionaryEditor::*dictionary)(), void (DictionaryEditor::*words)(),
                        void (DictionaryEditor::*translations)());
    QString askFile(const QString &title, bool save);
    // Saves, or tells why not (files::saveFailedText).
    void writeFile(const QString &path, std::string_view bytes);

    WordTableModel *m_rows;
    QLineEdit *m_maskField;
    QWidget *m_owner;
    desktop::Dialogs &m_dialogs;
    QMenu *m_openMenu = nullptr;
    QMenu *m_saveMenu = nullptr;
};

} // namespace editor
