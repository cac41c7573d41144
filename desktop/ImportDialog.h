// The import's window: a preview of the notes, the fields that make word and translation, the deck and the tag, and how spreadsheet text is read.
#pragma once
#include "desktop/Dialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

namespace desktop {

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImportDialog(const ImportRequest &request, QWidget *parent = nullptr);

    // What is chosen now.
    ImportAnswer answer() const;

    QComboBox *separatorBox() const { return m_separator; }
    QComboBox *encodingBox() const { return m_encoding; }
    QCheckBox *headerBox() const { return m_header; }
    QComboBox *wordBox() const { return m_word; }
    QComboBox *translationBox() const { return m_translation; }
    QComboBox *deckBox() const { return m_deck; }
    QComboBox *tagBox() const { return m_tag; }
    QTableWidget *table() const { return m_table; }
    QLabel *summary() const { return m_summary; }
    QPushButton *importButton() const { return m_import; }

private:
    // The spreadsheet's layout changed: read again and show what comes.
    void reread();
    void show(const ImportPreview &preview);
    std::optional<TextLayout> layout() const;

    std::function<ImportPreview(const TextLayout &)> m_reread;
    bool m_hasLayout = false;
    QComboBox *m_separator = nullptr;
    QComboBox *m_encoding = nullptr;
    QCheckBox *m_header = nullptr;
    QComboBox *m_word = nullptr;
    QComboBox *m_translation = nullptr;
    QComboBox *m_deck = nullptr;
    QComboBox *m_tag = nullptr;
    QLabel *m_deckLabel = nullptr;
    QLabel *m_tagLabel = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_import = nullptr;
};

} // namespace desktop
