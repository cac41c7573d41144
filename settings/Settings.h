// The settings file "Настройки.ini" as the program reads and writes it: the keys of the table, and the sections windows keep their places in.
#pragma once
#include "files/IniFile.h"
#include "settings/SettingsTable.h"

#include <QObject>
#include <QString>
#include <cstdint>

namespace settings {

// One object for the program's one settings file. A value is read when it is
// needed, so one edited by hand counts at the next read; the file is read
// again only when it changed on disk. Every write goes to the file at once.
class Settings : public QObject {
    Q_OBJECT
public:
    explicit Settings(QString path, QObject *parent = nullptr);

    const QString &path() const { return m_file.path(); }
    // The file itself, for the windows' places (sections of their own).
    const files::IniFile &file() const { return m_file; }

    // A key's stored text, or its default when missing or empty.
    QString text(Key key) const;
    // That text by the integer rule (the time mode, the minutes, a switch).
    int32_t number(Key key) const;
    // A switch: on only when its value (or default) is exactly 1.
    bool isOn(Key key) const;
    TimeMode timeMode() const;
    // The display options of one word, read together.
    DisplayOptions displayOptions() const;

    // Written at the moment the user changes a control, in the key's form.
    // A failure when the file could not be written (it is left as it was).
    files::Outcome<void> setInteger(Key key, int32_t value);
    files::Outcome<void> setSwitch(Key key, bool on);
    files::Outcome<void> setText(Key key, const QString &text);

signals:
    // A key was written by the program (not when the file was edited by hand).
    void changed(settings::Key key);

private:
    files::Outcome<void> write(Key key, Form form, const QString &stored);

    files::IniFile m_file;
};

} // namespace settings
