// The global keys the settings file asks for, and what in it could not be followed.
#include "desktop/GlobalKeyChoice.h"

#include "settings/Settings.h"

namespace desktop {

namespace {

struct CommandSetting {
    GlobalCommand command;
    settings::Key key;
};

constexpr CommandSetting kCommands[] = {{GlobalCommand::Word, settings::Key::WordKey},
                                        {GlobalCommand::Reveal, settings::Key::RevealKey},
                                        {GlobalCommand::Close, settings::Key::CloseKey},
                                        {GlobalCommand::Known, settings::Key::KnownKey},
                                        {GlobalCommand::Unknown, settings::Key::UnknownKey}};

bool isAnswer(GlobalCommand command) { return command == GlobalCommand::Known || command == GlobalCommand::Unknown; }

bool meansNone(const QString &value)
{
    const QString v = value.trimmed();
    return v == QLatin1String("-") || v.compare(QStringLiteral("нет"), Qt::CaseInsensitive) == 0;
}

} // namespace

GlobalKeyChoice GlobalKeyChoice::read(const settings::Settings &programSettings)
{
    GlobalKeyChoice choice;
    QList<settings::Key> owners; // the setting each chosen key came from, in step with keys
    const bool answers = programSettings.isOn(settings::Key::SpacedRepetition);
    for (const CommandSetting &c : kCommands) {
        if (isAnswer(c.command) && !answers)
            continue;
        const settings::Setting &s = settings::setting(c.key);
        const QString stored = programSettings.text(c.key);
        if (meansNone(stored))
            continue;
        std::optional<QKeyCombination> combination = GlobalKey::parse(stored);
        if (!combination) {
            combination = GlobalKey::parse(s.byDefault.toString());
            choice.problems << QStringLiteral("«%1=%2» в разделе «%3» файла «Настройки.ini» не понято: нужно одно "
                                              "сочетание клавиш с Ctrl, Alt или Meta, например Ctrl+Alt+Z, или «нет». "
                                              "Вместо него действует %4.")
                                   .arg(s.name, stored, s.section, s.byDefault);
        }
        const GlobalKey key{c.command, *combination};
        bool taken = false;
        for (qsizetype i = 0; i < choice.keys.size() && !taken; ++i) {
            if (choice.keys[i].combination != key.combination)
                continue;
            taken = true;
            choice.problems << QStringLiteral("Сочетание %1 задано и в «%2», и в «%3» (раздел «%4» файла "
                                              "«Настройки.ini»); у «%3» глобальной клавиши нет.")
                                   .arg(key.text(), settings::setting(owners[i]).name, s.name, s.section);
        }
        if (!taken) {
            choice.keys << key;
            owners << c.key;
        }
    }
    return choice;
}

} // namespace desktop
