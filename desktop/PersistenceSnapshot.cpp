// The values the windows and fields keep between runs, as they stand now, held in memory to be written when no window can be asked.
#include "desktop/PersistenceSnapshot.h"

#include "files/IniFile.h"
#include "files/IniValue.h"
#include "settings/Settings.h"

#include <QEvent>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>

namespace desktop {

PersistenceSnapshot::PersistenceSnapshot(const settings::Settings &settings, Positions positions)
    : m_settings(settings), m_positions(positions)
{}

void PersistenceSnapshot::track(QWidget *w, const settings::PersistenceList &list)
{
    m_tracked.append({w, list});
    take(m_tracked.back());
    w->installEventFilter(this);
    if (auto *field = qobject_cast<QLineEdit *>(w))
        connect(field, &QLineEdit::textChanged, this, [this, w] {
            for (const Tracked &t : std::as_const(m_tracked))
                if (t.widget == w)
                    take(t);
        });
    connect(w, &QObject::destroyed, this,
            [this, w] { m_tracked.removeIf([w](const Tracked &t) { return t.widget == w; }); });
}

bool PersistenceSnapshot::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        for (const Tracked &t : std::as_const(m_tracked))
            if (t.widget == watched)
                take(t);
        break;
    default: break;
    }
    return false;
}

void PersistenceSnapshot::take(const Tracked &t)
{
    for (PersistedValue &v : persistedValues(t.widget, t.list, m_positions)) {
        auto same = std::find_if(m_values.begin(), m_values.end(),
                                 [&](const PersistedValue &o) { return o.section == v.section && o.key == v.key; });
        if (same == m_values.end())
            m_values.append(std::move(v));
        else
            same->value = std::move(v.value);
    }
}

void PersistenceSnapshot::write() const
{
    const files::IniFile &ini = m_settings.file();
    for (const PersistedValue &v : m_values) {
        std::string stored;
        if (ini.readStored(v.section, v.key, stored) && stored == files::encodeIniValue(v.value))
            continue; // written already
        // Written as the process ends: nobody is left to tell of a failure.
        (void)ini.writeString(v.section, v.key, v.value);
    }
}

} // namespace desktop
