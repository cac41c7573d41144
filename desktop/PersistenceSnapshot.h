// The values the windows and fields keep between runs, as they stand now, held in memory to be written when no window can be asked.
#pragma once
#include "desktop/Persistence.h"

#include <QList>
#include <QObject>

namespace desktop {

// Each window writes its place as it goes; a process that ends without its
// windows going (Qt's X11 plugin ends it at once when the X server is gone)
// would lose what changed since the start. So the values are taken as they
// change: when a tracked window moves, is resized, shows or hides, and when
// a tracked field's text changes. write() then needs no window and no display.
class PersistenceSnapshot : public QObject {
    Q_OBJECT
public:
    explicit PersistenceSnapshot(const settings::Settings &settings, Positions positions = platformPositions());

    // Takes the widget's values now and at every such change from here on.
    void track(QWidget *w, const settings::PersistenceList &list);
    // Every value taken, the latest of each key, in the order first taken.
    const QList<PersistedValue> &values() const { return m_values; }
    // Writes into the settings file each value it does not hold already.
    void write() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Tracked {
        const QWidget *widget;
        settings::PersistenceList list;
    };
    void take(const Tracked &t);

    const settings::Settings &m_settings;
    Positions m_positions;
    QList<Tracked> m_tracked;
    QList<PersistedValue> m_values;
};

} // namespace desktop
