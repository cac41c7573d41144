// Every setting kept in "Настройки.ini", declared once: section, key and form, how it is read, the time modes, the display options and the windows' persistence lists.
#include "settings/SettingsTable.h"

namespace settings {

using settings::Property;

namespace {

constexpr QStringView kTime = u"Настройки времени";
constexpr QStringView kDisplay = u"Настройки показа";
constexpr QStringView kForm = u"Форма";
constexpr QStringView kExtra = u"Дополнительно";

const Setting kTable[] = {
    {Key::TimeMode, kTime, u"Показ", Form::Integer, u""},
    {Key::Interval, kTime, u"Интервал", Form::Text, u""},
    {Key::From, kTime, u"От", Form::Text, u""},
    {Key::To, kTime, u"До", Form::Text, u""},
    {Key::Random, kDisplay, u"Вразброс", Form::Switch, u""},
    {Key::NoRepeat, kDisplay, u"Не повторять", Form::Switch, u""},
    {Key::HideTranslation, kDisplay, u"Скрывать перевод", Form::Switch, u""},
    {Key::Sound, kDisplay, u"Звук", Form::Switch, u""},
    {Key::Swap, kDisplay, u"Слово <-> перевод", Form::Switch, u""},
    {Key::Speak, kExtra, u"Произносить", Form::Switch, u""},
    {Key::SpeakTranslation, kExtra, u"Произносить перевод", Form::Switch, u""},
    {Key::SpeechLanguage, kExtra, u"Язык произношения", Form::Text, u""},
    {Key::QuietFullScreen, kExtra, u"Не мешать в полноэкранном режиме", Form::Switch, u"1"},
    {Key::PauseUntil, kExtra, u"Пауза до", Form::Text, u""},
    {Key::WordKey, kExtra, u"Клавиша слова", Form::Text, u"Ctrl+Alt+Z"},
    {Key::RevealKey, kExtra, u"Клавиша перевода", Form::Text, u"Ctrl+Alt+X"},
    {Key::CloseKey, kExtra, u"Клавиша закрытия", Form::Text, u"Ctrl+Alt+C"},
    {Key::TrayHintShown, kExtra, u"Подсказка о значке показана", Form::Switch, u""},
    {Key::SpacedRepetition, kExtra, u"Интервальное повторение", Form::Switch, u""},
    {Key::NewWordsPerDay, kExtra, u"Новых слов в день", Form::Integer, u"20"},
    {Key::DesiredRetention, kExtra, u"Желаемая доля вспомненного", Form::Text, u"0.9"},
    {Key::KnownKey, kExtra, u"Клавиша «Знаю»", Form::Text, u"Ctrl+Alt+1"},
    {Key::UnknownKey, kExtra, u"Клавиша «Не знаю»", Form::Text, u"Ctrl+Alt+2"},
};

constexpr settings::PersistedProperty kMainKeys[] = {{Property::Top, u"Top"}, {Property::Left, u"Left"}};
constexpr settings::PersistedProperty kPathKeys[] = {{Property::Text, u"Словарь"}};
constexpr settings::PersistedProperty kPopupKeys[] = {
    {Property::Left, u"wLeft"}, {Property::Top, u"wTop"}, {Property::Width, u"wWidth"}, {Property::Height, u"wHeight"}};
constexpr settings::PersistedProperty kEditorKeys[] = {
    {Property::Left, u"eLeft"}, {Property::Top, u"eTop"}, {Property::Width, u"eWidth"}, {Property::Height, u"eHeight"}};
constexpr settings::PersistedProperty kOnlineKeys[] = {{Property::Left, u"dLeft"}, {Property::Top, u"dTop"}};
constexpr settings::PersistedProperty kStatisticsKeys[] = {{Property::Left, u"Статистика слева"},
                                                           {Property::Top, u"Статистика сверху"},
                                                           {Property::Width, u"Статистика ширина"},
                                                           {Property::Height, u"Статистика высота"}};

} // namespace

const settings::PersistenceList kMainWindowPlace{kForm, kMainKeys};
const settings::PersistenceList kDictionaryPath{u"Настройки словаря", kPathKeys};
const settings::PersistenceList kWordPopupPlace{kForm, kPopupKeys};
const settings::PersistenceList kEditorPlace{kForm, kEditorKeys};
const settings::PersistenceList kOnlineWindowPlace{kForm, kOnlineKeys};
const settings::PersistenceList kStatisticsPlace{u"Дополнительно", kStatisticsKeys};

const Setting &setting(Key key) { return kTable[int(key)]; }

TimeMode timeModeOf(int32_t stored)
{
    switch (stored) {
    case 0: return TimeMode::Fixed;
    case 1: return TimeMode::Random;
    default: return TimeMode::Manual;
    }
}

} // namespace settings
