// The window Quizlet's copied export is pasted into, with the separators chosen for it in Quizlet.
#include "desktop/QuizletDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace desktop {

namespace {

// Three choices in a row: two named ones and the user's own, typed beside it.
QGroupBox *choices(QWidget *parent, const QString &title, const QString &first, const QString &second,
                   QRadioButton *(&buttons)[3], QLineEdit *&own)
{
    auto *group = new QGroupBox(title, parent);
    auto *row = new QHBoxLayout(group);
    buttons[0] = new QRadioButton(first, group);
    buttons[1] = new QRadioButton(second, group);
    buttons[2] = new QRadioButton(QStringLiteral("свой:"), group);
    own = new QLineEdit(group);
    own->setMaximumWidth(80);
    own->setAccessibleName(title + QStringLiteral(" свой"));
    own->setEnabled(false);
    buttons[0]->setChecked(true);
    for (QRadioButton *b : buttons)
        row->addWidget(b);
    row->addWidget(own);
    row->addStretch();
    QObject::connect(buttons[2], &QRadioButton::toggled, own, [own](bool on) {
        own->setEnabled(on);
        if (on)
            own->setFocus();
    });
    return group;
}

} // namespace

QuizletDialog::QuizletDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Импорт из Quizlet"));
    auto *lay = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("&Вставьте сюда текст, скопированный в Quizlet при экспорте набора:"), this);
    label->setWordWrap(true);
    m_text = new QPlainTextEdit(this);
    m_text->setTabChangesFocus(true);
    label->setBuddy(m_text);
    lay->addWidget(label);
    lay->addWidget(m_text, 1);
    lay->addWidget(choices(this, QStringLiteral("Между термином и определением"), QStringLiteral("&табуляция"),
                           QStringLiteral("&запятая"), m_term, m_ownTerm));
    lay->addWidget(choices(this, QStringLiteral("Между карточками"), QStringLiteral("&новая строка"),
                           QStringLiteral("&точка с запятой"), m_row, m_ownRow));
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("&Импортировать"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    lay->addWidget(buttons);
    resize(560, 420);
}

QuizletAnswer QuizletDialog::answer() const
{
    QuizletAnswer a;
    a.text = m_text->toPlainText();
    a.term = m_term[0]->isChecked() ? QStringLiteral("\t") : m_term[1]->isChecked() ? QStringLiteral(",") : m_ownTerm->text();
    a.row = m_row[0]->isChecked() ? QStringLiteral("\n") : m_row[1]->isChecked() ? QStringLiteral(";") : m_ownRow->text();
    return a;
}

} // namespace desktop
