// The window Quizlet's copied export is pasted into, with the separators chosen for it in Quizlet.
#pragma once
#include "desktop/Dialogs.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace desktop {

class QuizletDialog : public QDialog {
    Q_OBJECT
public:
    explicit QuizletDialog(QWidget *parent = nullptr);

    QuizletAnswer answer() const;

    QPlainTextEdit *textField() const { return m_text; }
    QRadioButton *termChoice(int i) const { return m_term[i]; }
    QRadioButton *rowChoice(int i) const { return m_row[i]; }
    QLineEdit *ownTerm() const { return m_ownTerm; }
    QLineEdit *ownRow() const { return m_ownRow; }

private:
    QPlainTextEdit *m_text = nullptr;
    QRadioButton *m_term[3] = {};
    QRadioButton *m_row[3] = {};
    QLineEdit *m_ownTerm = nullptr;
    QLineEdit *m_ownRow = nullptr;
};

} // namespace desktop
