// Windows and fields that keep properties in the settings file between runs.
#pragma once
#include "platform/PersistenceList.h"

#include <QString>

class QWidget;

namespace platform {

// A persistence list is lines "property=key" joined by CR LF. Properties:
// left, top (the window's outer position), width, height (its size) and text
// (a line edit's text); other names are skipped. Loading reads each key with
// the property's current value as the default; saving writes every key.
void loadPersistence(QWidget *w, const QString &list, const QString &section);
void savePersistence(QWidget *w, const QString &list, const QString &section);

// The same for a declared list: loading reads each key with the property's
// current value as the default; saving writes every key, in the list's order.
void loadPersistence(QWidget *w, const PersistenceList &list);
void savePersistence(QWidget *w, const PersistenceList &list);

} // namespace platform
