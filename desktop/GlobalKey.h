// One global key: the command it calls and its combination, with the names the X server and the desktop portal know it by.
#pragma once
#include <QKeyCombination>
#include <QString>
#include <cstdint>
#include <optional>

namespace desktop {

// What a global key does during a lesson.
enum class GlobalCommand {
    Word,   // the next word, as a click on the tray icon
    Reveal, // "Перевод" on the word shown
    Close,  // "Закрыть" on the pop-up
    Known,   // "Знаю" on the word shown, in spaced repetition
    Unknown, // "Не знаю"
};

struct GlobalKey {
    GlobalCommand command;
    QKeyCombination combination;

    // As the settings file writes it: "Ctrl+Alt+Z".
    QString text() const;
    // The command in words, for messages and the desktop's list of keys.
    QString description() const;
    // The X keysym of the key itself, without its modifiers.
    uint32_t keysym() const;
    // As the desktop portal takes a trigger (the XDG shortcuts form): "CTRL+ALT+z".
    QString portalTrigger() const;

    // Qt's portable text of one combination ("Ctrl+Alt+Z"; the case of the
    // words and blanks around "+" do not matter) that may serve as a global
    // key: one key of the table with Ctrl, Alt or Meta held (a function key
    // may also go alone or with Shift alone), so that no key typed in another
    // program is taken from it. Nothing for anything else.
    static std::optional<QKeyCombination> parse(const QString &text);
};

} // namespace desktop
