// Every setting kept in "Настройки.ini", declared once: section, key and form, how it is read, the time modes, the display options and the windows' persistence lists.
#pragma once
#include "settings/PersistenceList.h"

#include <QString>
#include <cstdint>

namespace settings {

// What a key holds, and so how it is written: an integer as decimal text, a
// switch as "1" or "0", a field's text as it stands. Every key here is read
// the same way, when it is needed: its text (its default when missing or
// empty), and as a number by the integer rule (an optional sign, then the
// leading digits; anything else gives 0).
enum class Form { Integer, Switch, Text };

enum class Key {
    TimeMode,
    Interval,
    From,
    To, // "Настройки времени"
    Random,
    NoRepeat,
    HideTranslation,
    Sound,
    Swap, // "Настройки показа"
    // "Дополнительно": what the program offers beyond the lesson's own settings.
    Speak,
    SpeakTranslation,
    SpeechLanguage,
    QuietFullScreen,
    PauseUntil,
    // The global keys: a combination in Qt's portable text ("Ctrl+Alt+Z"),
    // "нет" or "-" for none.
    WordKey,
    RevealKey,
    CloseKey,
    // The first lesson's word on where the program went has been said.
    TrayHintShown,
    // Spaced repetition: on or off, the new words a day, and the recall
    // probability reviews are scheduled at (a decimal fraction).
    SpacedRepetition,
    NewWordsPerDay,
    DesiredRetention,
    // The global keys of the answers, taken while spaced repetition is on.
    KnownKey,
    UnknownKey,
};

struct Setting {
    Key key;
    QStringView section;
    QStringView name;
    Form form;
    // What a missing or empty key reads as.
    QStringView byDefault;
};

// The one table, in the order of the keys.
const Setting &setting(Key key);

// "Показ": how words come. A stored value that is none of these gives words on demand only.
enum class TimeMode { Fixed = 0, Random = 1, Manual = 2 };
TimeMode timeModeOf(int32_t stored);

// The display options of one word, read together. A switch is on only when
// its stored value is exactly 1.
struct DisplayOptions {
    bool random = false;
    bool noRepeat = false;
    bool swap = false;
    bool hideTranslation = false;
    bool sound = false;
};

// The windows and the field that keep their place (or text) between runs.
extern const settings::PersistenceList kMainWindowPlace;   // "Форма": Top, Left
extern const settings::PersistenceList kDictionaryPath;    // "Настройки словаря": Словарь
extern const settings::PersistenceList kWordPopupPlace;    // "Форма": wLeft, wTop, wWidth, wHeight
extern const settings::PersistenceList kEditorPlace;       // "Форма": eLeft, eTop, eWidth, eHeight
extern const settings::PersistenceList kOnlineWindowPlace; // "Форма": dLeft, dTop
// "Дополнительно": Статистика слева, сверху, ширина, высота
extern const settings::PersistenceList kStatisticsPlace;

} // namespace settings
