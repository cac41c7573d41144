// Windows and fields that keep properties in the settings file between runs.
#include "platform/Persistence.h"

#include "platform/IniFile.h"

#include <QLineEdit>
#include <QWidget>

namespace platform {

namespace {

template <class F>
void forEachPair(const QString &list, F &&f)
{
    const auto lines = list.split(QStringLiteral("\r\n"));
    for (const QString &line : lines) {
        qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        f(line.left(eq), line.mid(eq + 1));
    }
}

} // namespace

void loadPersistence(QWidget *w, const QString &list, const QString &section)
{
    IniFile ini = settings();
    forEachPair(list, [&](const QString &prop, const QString &key) {
        if (prop == u"left")
            w->move(ini.readInteger(section, key, w->pos().x()), w->pos().y());
        else if (prop == u"top")
            w->move(w->pos().x(), ini.readInteger(section, key, w->pos().y()));
        else if (prop == u"width")
            w->resize(ini.readInteger(section, key, w->width()), w->height());
        else if (prop == u"height")
            w->resize(w->width(), ini.readInteger(section, key, w->height()));
        else if (prop == u"text") {
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(ini.readString(section, key, e->text()));
        }
    });
}

void savePersistence(QWidget *w, const QString &list, const QString &section)
{
    IniFile ini = settings();
    forEachPair(list, [&](const QString &prop, const QString &key) {
        if (prop == u"left")
            ini.writeInteger(section, key, w->pos().x());
        else if (prop == u"top")
            ini.writeInteger(section, key, w->pos().y());
        else if (prop == u"width")
            ini.writeInteger(section, key, w->width());
        else if (prop == u"height")
            ini.writeInteger(section, key, w->height());
        else if (prop == u"text") {
            if (auto *e = qobject_cast<QLineEdit *>(w))
                ini.writeString(section, key, e->text());
        }
    });
}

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
