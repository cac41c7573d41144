// Windows and fields that keep properties in the settings file between runs.
#include "desktop/Persistence.h"

#include "desktop/WindowPlace.h"
#include "files/IniFile.h"
#include "settings/Settings.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

namespace desktop {

using files::IniFile;
using settings::PersistedProperty;
using settings::Property;

Positions platformPositions()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? Positions::Unknown
                                                                                : Positions::Reported;
}

void loadPersistence(QWidget *w, const settings::Settings &settings, const settings::PersistenceList &list,
                     Positions positions)
{
    const IniFile &ini = settings.file();
    const QString section = list.section.toString();
    WindowPlace place{w->pos(), w->size()};
    bool moves = false, resizes = false;
    for (const PersistedProperty &p : list.properties) {
        const QString key = p.key.toString();
        const bool position = p.property == Property::Left || p.property == Property::Top;
        if (position && positions == Positions::Unknown)
            continue;
        switch (p.property) {
        case Property::Left:
            place.pos.setX(ini.readInteger(section, key, place.pos.x()));
            moves = true;
            break;
        case Property::Top:
            place.pos.setY(ini.readInteger(section, key, place.pos.y()));
            moves = true;
            break;
        case Property::Width:
            place.size.setWidth(ini.readInteger(section, key, place.size.width()));
            resizes = true;
            break;
        case Property::Height:
            place.size.setHeight(ini.readInteger(section, key, place.size.height()));
            resizes = true;
            break;
        case Property::Text:
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(ini.readString(section, key, e->text()));
            break;
        }
    }
    if (!moves && !resizes)
        return;
    // Whatever the file says, the window comes up on a screen and no larger
    // than it; a place within those bounds is taken as it stands.
    QList<QRect> areas;
    for (const QScreen *s : QGuiApplication::screens())
        areas << s->availableGeometry();
    place = boundedWindowPlace(place, areas);
    if (moves)
        w->move(place.pos);
    if (resizes)
        w->resize(place.size);
}

QList<PersistedValue> persistedValues(const QWidget *w, const settings::PersistenceList &list, Positions positions)
{
    QList<PersistedValue> values;
    const QString section = list.section.toString();
    auto keep = [&](const QString &key, const QString &value) { values.append({section, key, value}); };
    for (const PersistedProperty &p : list.properties) {
        const QString key = p.key.toString();
        // A place the platform does not tell is not kept: it would put the window elsewhere on the next run.
        if ((p.property == Property::Left || p.property == Property::Top) && positions == Positions::Unknown)
            continue;
        switch (p.property) {
        case Property::Left: keep(key, QString::number(w->pos().x())); break;
        case Property::Top: keep(key, QString::number(w->pos().y())); break;
        case Property::Width: keep(key, QString::number(w->width())); break;
        case Property::Height: keep(key, QString::number(w->height())); break;
        case Property::Text:
            if (auto *e = qobject_cast<const QLineEdit *>(w))
                keep(key, e->text());
            break;
        }
    }
    return values;
}

void savePersistence(QWidget *w, const settings::Settings &settings, const settings::PersistenceList &list,
                     Positions positions)
{
    const IniFile &ini = settings.file();
    // Kept as the window closes or hides: a file that cannot be written then has nobody to tell.
    for (const PersistedValue &v : persistedValues(w, list, positions))
        (void)ini.writeString(v.section, v.key, v.value);
}

} // namespace desktop
