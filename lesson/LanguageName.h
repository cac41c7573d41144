// The name of a language in Russian, as the speech menus show it: "немецкий", "Немецкий".
#pragma once
#include <QLocale>
#include <QString>

namespace lesson {

// The name of a locale's language in Russian, lowercase as Russian writes it
// in a sentence ("немецкий", "английский"; the country left out: en_GB is
// "английский"), from ICU's data. A language ICU has no Russian name for is
// called by its code ("cic"); QLocale::C, which is no language, has no name.
QString languageName(const QLocale &locale);
// The same with a capital, as a menu item or a list starts: "Немецкий". A
// code stays as it is.
QString languageNameCapitalized(const QLocale &locale);

} // namespace lesson
