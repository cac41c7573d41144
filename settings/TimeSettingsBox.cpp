// The "Настройки времени" group on the main window: when the lesson shows words; each choice is stored at once.
#include "settings/TimeSettingsBox.h"

#include "desktop/Fonts.h"
#include "settings/Settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QValidator>

namespace settings {

namespace {

QRadioButton *radio(QWidget *box, const QString &text, int y)
{
    auto *r = new QRadioButton(text, box);
    // As wide as the room before the fields allows, so no caption is cut.
    r->setGeometry(10, y, 104, 20);
    return r;
}

// Accepts the ASCII digits and nothing else.
class DigitsOnly : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        for (const QChar c : input)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
        return Acceptable;
    }
};

QLineEdit *digitsField(QWidget *box, int x, int y)
{
    auto *e = new QLineEdit(box);
    e->setGeometry(x, y, 35, 20);
    e->setFrame(true);
    // Digits only, any length; the stored text is the field's whole text.
    e->setValidator(new DigitsOnly(e));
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

    // The buttons, then the fields; the keyboard goes row by row (below).
    m_fixed = radio(this, QStringLiteral("Интервал"), 20);
    m_fixed->setChecked(true); // the first button of the group starts marked
    m_range = radio(this, QStringLiteral("В пределах    от"), 45);
    m_manual = radio(this, QStringLiteral("Только вручную"), 70);
    m_interval = digitsField(this, 115, 20);
    m_from = digitsField(this, 115, 45);
    m_to = digitsField(this, 175, 45);
    m_toLabel = new QLabel(QStringLiteral("до"), this);
    m_toLabel->setGeometry(155, 47, 15, 20);
    // The unit, beside the interval and under the range, where there is room.
    m_intervalUnit = new QLabel(QStringLiteral("мин"), this);
    m_intervalUnit->setGeometry(155, 20, 30, 20);
    m_rangeUnit = new QLabel(QStringLiteral("мин"), this);
    m_rangeUnit->setGeometry(180, 65, 30, 20);

    m_fixed->setToolTip(QStringLiteral("Слово появляется через равные промежутки времени"));
    m_range->setToolTip(QStringLiteral("Слово появляется через случайное время в этих пределах"));
    m_manual->setToolTip(QStringLiteral("Слово появляется только по щелчку по значку или по клавише"));
    const std::pair<QLineEdit *, const char16_t *> names[] = {
        {m_interval, u"Интервал, минут"}, {m_from, u"От, минут"}, {m_to, u"До, минут"}};
    for (const auto &[field, name] : names) {
        field->setAccessibleName(QString::fromUtf16(name));
        field->setToolTip(QString::fromUtf16(name));
    }
    // Row by row, as on the screen.
    QWidget *order[] = {m_fixed, m_interval, m_range, m_from, m_to, m_manual};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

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
