// The program-wide registry of named values (dct_count, dct_rest).
#include "platform/NamedValues.h"

#include <QHash>

namespace platform {

static QHash<QString, QString> &registry()
{
    static QHash<QString, QString> r;
    return r;
}

static QString key(const QString &name)
{
    QString k = name;
    for (QChar &c : k)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return k;
}

void NamedValues::setInt(const QString &name, long long value) { registry()[key(name)] = QString::number(value); }
void NamedValues::setText(const QString &name, const QString &value) { registry()[key(name)] = value; }
QString NamedValues::text(const QString &name) { return registry()[key(name)]; }
void NamedValues::clearAll() { registry().clear(); }

} // namespace platform
