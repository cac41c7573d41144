// A word's page as a screen reader reads it: its text without the markup, the translation only when it shows.
#pragma once
#include "lesson/Word.h"

#include <QString>

namespace lesson {

// The page's text on one line, its lines joined by " — " (the word, then the
// translation). A translation hidden behind "Перевод" is left out, and
// "(перевод скрыт)" said in its place, until `translationShown`.
QString readableText(const Word &word, bool translationShown);

// True when the page hides its translation behind "Перевод".
bool hidesTranslation(const Word &word);

} // namespace lesson
