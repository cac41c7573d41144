// Windows and fields that keep properties in the settings file between runs.
#include "platform/Persistence.h"

#include "platform/IniFile.h"

#include <QLineEdit>
#include <QWidget>

namespace platform {

void loadPersistence(QWidget *w, const PersistenceList &list)
{
    const IniFile ini = settings();
    const QString section = list.section.toString();
    for (const PersistedProperty &p : list.properties) {
        const QString key = p.key.toString();
        switch (p.property) {
        case Property::Left: w->move(ini.readInteger(section, key, w->pos().x()), w->pos().y()); break;
        case Property::Top: w->move(w->pos().x(), ini.readInteger(section, key, w->pos().y())); break;
        case Property::Width: w->resize(ini.readInteger(section, key, w->width()), w->height()); break;
        case Property::Height: w->resize(w->width(), ini.readInteger(section, key, w->height())); break;
        case Property::Text:
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(ini.readString(section, key, e->text()));
            break;
        }
    }
}

void savePersistence(QWidget *w, const PersistenceList &list)
{
    const IniFile ini = settings();
    const QString section = list.section.toString();
    for (const PersistedProperty &p : list.properties) {
        const QString key = p.key.toString();
        switch (p.property) {
        case Property::Left: ini.writeInteger(section, key, w->pos().x()); break;
        case Property::Top: ini.writeInteger(section, key, w->pos().y()); break;
        case Property::Width: ini.writeInteger(section, key, w->width()); break;
        case Property::Height: ini.writeInteger(section, key, w->height()); break;
        case Property::Text:
            if (auto *e = qobject_cast<QLineEdit *>(w))
                ini.writeString(section, key, e->text());
            break;
        }
    }
}

} // namespace platform
