// One word of a lesson as it travels to the pop-up: its page, the page's charset, the dictionary's folder, the counts, its two sides for saying them, and whether the user asked for it.
#pragma once
#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace lesson {

struct Word {
    QByteArray html;      // the whole page
    QByteArray charset;   // "windows-1251" or "utf-8", as the dictionary is
    QString folder;       // the dictionary's, where the word's pictures are
    long long count = 0;  // words the dictionary holds
    long long rest = 0;   // words left after this one
    QString dictionary;   // the dictionary's absolute path, as its statistics are kept
    // The line's two sides as it holds them, for saying them aloud, and the
    // language a `lang` attribute names for each (empty: none does).
    QByteArray wordSide, translationSide;
    QByteArray wordLang, translationLang;
    bool swapped = false; // the translation is shown first
    // The user asked for it (the tray icon, a menu, a key, "Новое слово"); a
    // word that came by itself (the timer, the end of a pause or of another
    // program's full screen) is shown without taking the keyboard.
    bool asked = true;

    const QByteArray &shownSide() const { return swapped ? translationSide : wordSide; }
};

} // namespace lesson

Q_DECLARE_METATYPE(lesson::Word)
