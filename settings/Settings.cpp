// The settings file "Настройки.ini" as the program reads and writes it: the keys of the table, and the sections windows keep their places in.
#include "settings/Settings.h"

#include "files/Random.h"

namespace settings {

Settings::Settings(QString path, QObject *parent) : QObject(parent), m_file(std::move(path)) {}

QString Settings::text(Key key) const
{
    const Setting &s = setting(key);
    const QString stored = m_file.readString(s.section.toString(), s.name.toString());
    return stored.isEmpty() ? s.byDefault.toString() : stored;
}

int32_t Settings::number(Key key) const
{
    const Setting &s = setting(key);
    std::string stored;
    if (!m_file.readStored(s.section.toString(), s.name.toString(), stored) || stored.empty())
        return files::textToInt(s.byDefault.toLatin1().toStdString());
    return files::textToInt(stored);
}

bool Settings::isOn(Key key) const { return number(key) == 1; }

TimeMode Settings::timeMode() const { return timeModeOf(number(Key::TimeMode)); }

DisplayOptions Settings::displayOptions() const
{
    DisplayOptions o;
    o.random = isOn(Key::Random);
    o.noRepeat = isOn(Key::NoRepeat);
    o.swap = isOn(Key::Swap);
    o.hideTranslation = isOn(Key::HideTranslation);
    o.sound = isOn(Key::Sound);
    return o;
}

files::Outcome<void> Settings::setInteger(Key key, int32_t value)
{
    return write(key, Form::Integer, QString::number(value));
}

files::Outcome<void> Settings::setSwitch(Key key, bool on)
{
    return write(key, Form::Switch, on ? QStringLiteral("1") : QStringLiteral("0"));
}

files::Outcome<void> Settings::setText(Key key, const QString &text) { return write(key, Form::Text, text); }

files::Outcome<void> Settings::write(Key key, Form form, const QString &stored)
{
    const Setting &s = setting(key);
    Q_ASSERT(s.form == form);
    Q_UNUSED(form);
    files::Outcome<void> written = m_file.writeString(s.section.toString(), s.name.toString(), stored);
    if (written)
        emit changed(key);
    return written;
}

} // namespace settings
