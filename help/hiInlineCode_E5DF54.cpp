// The exit-time advertisement: sometimes opens an advertising page when the main window closes.
#include "help/hiInlineCode_E5DF54.h"

ThiInlineCode_E5DF54::ThiInlineCode_E5DF54(QObject *parent) : QObject(parent) {}

void ThiInlineCode_E5DF54::doExitAdvert() {}
