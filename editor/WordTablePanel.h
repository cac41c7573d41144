// The word table panel of the dictionary editor: mask strip, word table, file work, confirmations and the tag menu.
#pragma once
#include <QFrame>
#include <QLineEdit>
#include <QPointer>

class QLineEdit;
class QMenu;

namespace desktop {
class Dialogs;
}

namespace editor {

class DictionaryEditor;
class MaskStrip;
class WordTable;

class WordTablePanel : public QFrame {
    Q_OBJECT
public:
    WordTablePanel(QWidget *parent, desktop::Dialogs &dialogs);
    ~WordTablePanel() override;

    static QString deleteQuestion();
    static QString clearQuestion();

    DictionaryEditor *files() const { return m_files; }
    MaskStrip *maskStrip() const { return m_maskStrip; }
    QMenu *tagMenu() const { return m_tagMenu; }
    WordTable *table() const { return m_table; }

public slots:
    // "Добавить": an empty row at the end.
    void addRow();
    // "Удалить": asks, then deletes the selected row.
    void deleteSelectedRow();
    // "Очистить": asks, then removes every row.
    void clearTable();
    // "HTML": the tag menu at the mouse pointer.
    void showTagMenu();
    // Puts text in at the caret of the focused edit box or mask field (or of
    // the one the keyboard left for the tool bar, while it is open), gives it
    // the focus and leaves the caret after the text; Ctrl+Z there takes it
    // back. A selection stays: the text goes in at its start. Nothing
    // happens when there is no such field.
    void insertText(const QString &text);

private:
    desktop::Dialogs &m_dialogs;
    // Asks a Yes/No question with No as the default; true on Yes.
    bool confirm(const QString &text);

    DictionaryEditor *m_files = nullptr;
    MaskStrip *m_maskStrip = nullptr;
    QMenu *m_tagMenu = nullptr;
    WordTable *m_table = nullptr;
    QPointer<QLineEdit> m_lastField; // the edit box or mask field the focus was last in
    QMetaObject::Connection m_focusWatch;
};

} // namespace editor
