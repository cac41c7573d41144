// Windows and fields that keep properties in the settings file between runs.
#pragma once
#include "settings/PersistenceList.h"

#include <QString>

class QWidget;
namespace settings {
class Settings;
}

namespace desktop {

// Loading reads each key of the list with the property's current value as
// the default, and keeps the window's place within the screens (see
// boundedWindowPlace); saving writes every key, in the list's order.
void loadPersistence(QWidget *w, const settings::Settings &settings, const settings::PersistenceList &list);
void savePersistence(QWidget *w, const settings::Settings &settings, const settings::PersistenceList &list);

} // namespace desktop
