// One word of a lesson as it travels to the pop-up: its page, the page's charset, the dictionary's folder, the counts, the side shown first, and whether the user asked for it.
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
    QByteArray shownSide; // the word (or the translation, when swapped) as the line holds it, for saying it aloud
    // The user asked for it (the tray icon, a menu, a key, "Новое слово"); a
    // word that came by itself (the timer, the end of a pause or of another
    // program's full screen) is shown without taking the keyboard.
    bool asked = true;
};

} // namespace lesson

Q_DECLARE_METATYPE(lesson::Word)
