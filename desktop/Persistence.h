// Windows and fields that keep properties in the settings file between runs.
#pragma once
#include "settings/PersistenceList.h"

#include <QList>
#include <QString>

class QWidget;
namespace settings {
class Settings;
}

namespace desktop {

// Whether the platform tells where a window is. A Wayland compositor places
// the windows itself and tells no program where they are (a window reads
// 0,0, its frame -3,-30): such a place is neither applied nor kept.
enum class Positions { Reported, Unknown };
// The answer of the platform the application runs on.
Positions platformPositions();

// Loading reads each key of the list with the property's current value as
// the default, and keeps the window's place within the screens (see
// boundedWindowPlace); saving writes every key, in the list's order. Where
// positions are unknown, the left and top keys are neither read nor written.
void loadPersistence(QWidget *w, const settings::Settings &settings, const settings::PersistenceList &list,
                     Positions positions = platformPositions());
void savePersistence(QWidget *w, const settings::Settings &settings, const settings::PersistenceList &list,
                     Positions positions = platformPositions());

// One value as savePersistence writes it.
struct PersistedValue {
    QString section, key, value;
    friend bool operator==(const PersistedValue &, const PersistedValue &) = default;
};
// What savePersistence would write now, in the list's order.
QList<PersistedValue> persistedValues(const QWidget *w, const settings::PersistenceList &list,
                                      Positions positions = platformPositions());

} // namespace desktop
