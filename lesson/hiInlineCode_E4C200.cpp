// The lesson engine: loads the dictionary, runs the word timer and tray icon, picks and formats words.
#include "lesson/hiInlineCode_E4C200.h"

#include <QWidget>

ThiInlineCode_E4C200::ThiInlineCode_E4C200(QWidget *mainWindow) : QObject(mainWindow), m_main(mainWindow) {}

void ThiInlineCode_E4C200::doStart() {}
void ThiInlineCode_E4C200::doNextWord() {}
void ThiInlineCode_E4C200::doCheckEmpty() {}
