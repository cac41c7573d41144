// The global keys the settings file asks for, and what in it could not be followed.
#pragma once
#include "desktop/GlobalKey.h"

#include <QList>
#include <QStringList>

namespace settings {
class Settings;
}

namespace desktop {

// Each command's key is read from section "Дополнительно": an empty or
// missing value is the command's default (Ctrl+Alt+Z, Ctrl+Alt+X,
// Ctrl+Alt+C; the answers' Ctrl+Alt+1 and Ctrl+Alt+2, read only while
// spaced repetition is on, so that the combinations stay free for other
// programs otherwise), "нет" or "-" leaves the command without a key, and a value
// that is no usable combination (see GlobalKey::parse) is told of and gives
// the default. A combination already given to an earlier command (word, then
// reveal, close, "Знаю", "Не знаю") is told of and leaves the later one without a key.
struct GlobalKeyChoice {
    QList<GlobalKey> keys;
    // In words for the user, one a problem.
    QStringList problems;

    static GlobalKeyChoice read(const settings::Settings &programSettings);
};

} // namespace desktop
