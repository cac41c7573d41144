// The "Настройки времени" group on the main window: when the lesson shows words; each choice is stored at once.
#include "settings/TimeSettingsBox.h"

#include "desktop/Fonts.h"
#include "settings/Settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace settings {

namespace {

QRadioButton *radio(QWidget *box, const QString &text, int y)
{
    auto *r = new QRadioButton(text, box);
    // As wide as the room before the fields allows, so no caption is cut.
    r->setGeometry(10, y, 104, 20);
    return r;
}

QLineEdit *digitsField(QWidget *box, int x, int y)
{
    auto *e = new QLineEdit(box);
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

TimeSettingsBox::TimeSettingsBox(QWidget *mainWindow, Settings &settings) : QGroupBox(mainWindow), m_settings(settings)
{
    setTitle(QStringLiteral("Настройки времени"));
    setFont(desktop::msSansSerif(8));
    setGeometry(5, 35, 225, 145);

    // Creation order is tab order.
    m_fixed = radio(this, QStringLiteral("Интервал"), 20);
    m_fixed->setChecked(true); // the first button of the group starts marked
    m_range = radio(this, QStringLiteral("В пределах    от"), 45);
    m_manual = radio(this, QStringLiteral("Только вручную"), 70);
    m_interval = digitsField(this, 115, 20);
    m_from = digitsField(this, 115, 45);
    m_to = digitsField(this, 175, 45);
    m_toLabel = new QLabel(QStringLiteral("до"), this);
    m_toLabel->setGeometry(155, 47, 15, 20);

    connect(m_fixed, &QRadioButton::clicked, this, [this] { choose(TimeMode::Fixed); });
    connect(m_range, &QRadioButton::clicked, this, [this] { choose(TimeMode::Random); });
    connect(m_manual, &QRadioButton::clicked, this, [this] { choose(TimeMode::Manual); });
    // Not told at every letter: a settings file that cannot be written keeps its old value.
    connect(m_interval, &QLineEdit::textChanged, this,
            [this](const QString &t) { (void)m_settings.setText(Key::Interval, t); });
    connect(m_from, &QLineEdit::textChanged, this,
            [this](const QString &t) { (void)m_settings.setText(Key::From, t); });
    connect(m_to, &QLineEdit::textChanged, this, [this](const QString &t) { (void)m_settings.setText(Key::To, t); });

    showStoredSettings();
}

void TimeSettingsBox::showStoredSettings()
{
    switch (m_settings.number(Key::TimeMode)) {
    case int(TimeMode::Fixed): m_fixed->click(); break;
    case int(TimeMode::Random): m_range->click(); break;
    case int(TimeMode::Manual): m_manual->click(); break;
    default: break; // a value the program never writes: nothing is chosen or stored
    }
    // The stored texts go into the fields as they are; putting them there
    // writes nothing back.
    const std::pair<QLineEdit *, Key> fields[] = {{m_interval, Key::Interval}, {m_from, Key::From}, {m_to, Key::To}};
    for (const auto &[field, key] : fields) {
        const QSignalBlocker quiet(field);
        field->setText(m_settings.text(key));
    }
}

void TimeSettingsBox::choose(TimeMode mode)
{
    m_interval->setEnabled(mode == TimeMode::Fixed);
    m_from->setEnabled(mode == TimeMode::Random);
    m_to->setEnabled(mode == TimeMode::Random);
    // Not told at every click: a settings file that cannot be written keeps its old value.
    (void)m_settings.setInteger(Key::TimeMode, int(mode));
}

} // namespace settings
