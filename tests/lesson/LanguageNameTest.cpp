// The names of languages in Russian the speech menus show, and a language without one.
#include "lesson/LanguageName.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageName, IsTheRussianNameLowercaseOrCapitalizedForAMenu)
{
    struct {
        QLocale locale;
        const char *name;
        const char *menu;
    } cases[] = {
        {QLocale("de"), "немецкий", "Немецкий"},
        {QLocale("en_GB"), "английский", "Английский"}, // the country left out
        {QLocale("en_US"), "английский", "Английский"},
        {QLocale("ru"), "русский", "Русский"},
        {QLocale("uk"), "украинский", "Украинский"},
        {QLocale("pt-BR"), "португальский", "Португальский"},
        {QLocale("fr"), "французский", "Французский"},
        {QLocale("es"), "испанский", "Испанский"},
        {QLocale("pl"), "польский", "Польский"},
        {QLocale("it"), "итальянский", "Итальянский"},
        {QLocale("el"), "греческий", "Греческий"},
        {QLocale("ja"), "японский", "Японский"},
        {QLocale("zh_Hant_TW"), "китайский", "Китайский"},
        {QLocale("sr_Latn"), "сербский", "Сербский"},
        {QLocale(QLocale::Hawaiian), "гавайский", "Гавайский"}, // a code of three letters
        {QLocale(QLocale::LowGerman), "нижненемецкий", "Нижненемецкий"},
        // Languages Qt knows and ICU has no Russian name for: called by their code.
        {QLocale(QLocale::Chickasaw), "cic", "cic"},
        {QLocale(QLocale::Kenyang), "ken", "ken"},
        // No language at all: nothing to name.
        {QLocale::c(), "", ""},
        {QLocale("klingon!"), "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(lesson::languageName(c.locale), QString::fromUtf8(c.name));
        EXPECT_EQ(lesson::languageNameCapitalized(c.locale), QString::fromUtf8(c.menu));
    }
}

} // namespace
