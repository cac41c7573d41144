// The time settings logic: builds the "Настройки времени" controls and stores each choice at once.
#include "settings/TimeSettingsLogic.h"

#include "platform/EventGate.h"
#include "platform/IniFile.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace settings {

namespace {

const QString kSection = QStringLiteral("Настройки времени");

QLineEdit *digitsField(QWidget *parent, int x, int y)
{
    auto *e = new QLineEdit(parent);
    e->setGeometry(x, y, 35, 20);
    e->setFrame(true);
    // Digits only, any length; the stored text is the field's whole text.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setEnabled(false);
    QPalette p = e->palette();
    p.setColor(QPalette::Active, QPalette::Base, Qt::white);
    p.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Button));
    e->setPalette(p);
    return e;
}

} // namespace

TimeSettingsLogic::TimeSettingsLogic(QObject *parent) : QObject(parent)
{
    platform::Startup::add([this] { doInit(); });
}

void TimeSettingsLogic::doInit()
{
    QGroupBox *box = GroupBox ? GroupBox() : nullptr;
    if (!box || fixedButton)
        return;

    auto radio = [&](const QString &text, int y) {
        auto *r = new QRadioButton(text, box);
        r->setGeometry(10, y, 100, 20);
        return r;
    };
    fixedButton = radio(QStringLiteral("Интервал"), 20);
    // The first button of the group starts selected.
    fixedButton->setChecked(true);
    rangeButton = radio(QStringLiteral("В пределах    от"), 45);
    manualButton = radio(QStringLiteral("Только вручную"), 70);
    platform::wire(fixedButton, &QRadioButton::clicked, this, [this] { choose(0); });
    platform::wire(rangeButton, &QRadioButton::clicked, this, [this] { choose(1); });
    platform::wire(manualButton, &QRadioButton::clicked, this, [this] { choose(2); });

    intervalField = digitsField(box, 115, 20);
    fromField = digitsField(box, 115, 45);
    toField = digitsField(box, 175, 45);
    const std::pair<QLineEdit *, QString> fields[] = {
        {intervalField, QStringLiteral("Интервал")}, {fromField, QStringLiteral("От")}, {toField, QStringLiteral("До")}};
    for (const auto &[field, key] : fields)
        platform::wire(field, &QLineEdit::textChanged, this,
                       [key](const QString &text) { platform::settings().writeString(kSection, key, text); });

    toLabel = new QLabel(QStringLiteral("до"), box);
    toLabel->setGeometry(155, 47, 15, 20);

    for (QWidget *w : {static_cast<QWidget *>(fixedButton), static_cast<QWidget *>(rangeButton),
                       static_cast<QWidget *>(manualButton), static_cast<QWidget *>(intervalField),
                       static_cast<QWidget *>(fromField), static_cast<QWidget *>(toField), static_cast<QWidget *>(toLabel)})
        w->show();

    const platform::IniFile ini = platform::settings();
    switch (ini.readNumber(kSection, QStringLiteral("Показ"))) {
    case 0: fixedButton->click(); break;
    case 1: rangeButton->click(); break;
    case 2: manualButton->click(); break;
    default: break; // a value the program never writes: nothing is chosen or stored
    }
    // The stored texts go into the fields as they are; putting them there
    // writes nothing back.
    for (const auto &[field, key] : fields) {
        const QSignalBlocker quiet(field);
        field->setText(ini.readString(kSection, key));
    }
}

void TimeSettingsLogic::choose(int mode)
{
    intervalField->setEnabled(mode == 0);
    fromField->setEnabled(mode == 1);
    toField->setEnabled(mode == 1);
    platform::settings().writeInteger(kSection, QStringLiteral("Показ"), mode);
}

} // namespace settings
