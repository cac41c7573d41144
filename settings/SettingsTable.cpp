// Every setting kept in "Настройки.ini", declared once: section, key and form, how it is read, the time modes, the display options and the windows' persistence lists.
#include "settings/SettingsTable.h"

#include "app/ProgramFolders.h"
#include "files/IniFile.h"

namespace settings {

using settings::Property;

namespace {

constexpr QStringView kTime = u"Настройки времени";
constexpr QStringView kDisplay = u"Настройки показа";
constexpr QStringView kForm = u"Форма";
constexpr QStringView kExtra = u"Дополнительно";

const Setting kTable[] = {
    {Key::TimeMode, kTime, u"Показ", Form::Integer},
    {Key::Interval, kTime, u"Интервал", Form::Text},
    {Key::From, kTime, u"От", Form::Text},
    {Key::To, kTime, u"До", Form::Text},
    {Key::Random, kDisplay, u"Вразброс", Form::Switch},
    {Key::NoRepeat, kDisplay, u"Не повторять", Form::Switch},
    {Key::HideTranslation, kDisplay, u"Скрывать перевод", Form::Switch},
    {Key::Sound, kDisplay, u"Звук", Form::Switch},
    {Key::Swap, kDisplay, u"Слово <-> перевод", Form::Switch},
    {Key::Speak, kExtra, u"Произносить", Form::Switch},
    {Key::SpeechLanguage, kExtra, u"Язык произношения", Form::Text},
    {Key::QuietFullScreen, kExtra, u"Не мешать в полноэкранном режиме", Form::Switch},
    {Key::PauseUntil, kExtra, u"Пауза до", Form::Text},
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

QString str(QStringView v) { return v.toString(); }

} // namespace

const settings::PersistenceList kMainWindowPlace{kForm, kMainKeys};
const settings::PersistenceList kDictionaryPath{u"Настройки словаря", kPathKeys};
const settings::PersistenceList kWordPopupPlace{kForm, kPopupKeys};
const settings::PersistenceList kEditorPlace{kForm, kEditorKeys};
const settings::PersistenceList kOnlineWindowPlace{kForm, kOnlineKeys};
const settings::PersistenceList kStatisticsPlace{u"Дополнительно", kStatisticsKeys};

const Setting &setting(Key key) { return kTable[int(key)]; }

int32_t readNumber(const files::IniFile &ini, Key key)
{
    const Setting &s = setting(key);
    return ini.readNumber(str(s.section), str(s.name));
}

bool readSwitchOnByDefault(const files::IniFile &ini, Key key)
{
    if (readText(ini, key).isEmpty())
        return true;
    return readNumber(ini, key) == 1;
}

QString readText(const files::IniFile &ini, Key key)
{
    const Setting &s = setting(key);
    return ini.readString(str(s.section), str(s.name));
}

void writeInteger(Key key, int32_t value)
{
    const Setting &s = setting(key);
    Q_ASSERT(s.form == Form::Integer);
    app::settings().writeInteger(str(s.section), str(s.name), value);
}

void writeSwitch(Key key, bool on)
{
    const Setting &s = setting(key);
    Q_ASSERT(s.form == Form::Switch);
    app::settings().writeBoolean(str(s.section), str(s.name), on);
}

void writeText(Key key, const QString &text)
{
    const Setting &s = setting(key);
    Q_ASSERT(s.form == Form::Text);
    app::settings().writeString(str(s.section), str(s.name), text);
}

TimeMode timeModeOf(int32_t stored)
{
    switch (stored) {
    case 0: return TimeMode::Fixed;
    case 1: return TimeMode::Random;
    default: return TimeMode::Manual;
    }
}

DisplayOptions readDisplayOptions(const files::IniFile &ini)
{
    auto on = [&](Key k) { return readNumber(ini, k) == 1; };
    DisplayOptions o;
    o.random = on(Key::Random);
    o.noRepeat = on(Key::NoRepeat);
    o.swap = on(Key::Swap);
    o.hideTranslation = on(Key::HideTranslation);
    o.sound = on(Key::Sound);
    return o;
}

} // namespace settings
