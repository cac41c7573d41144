// Rules of the online dictionaries window that need no window: the charset of a reply, the name a download is saved under.
#include "online/DictList.h"

#include <QList>
#include <algorithm>

namespace online {

QByteArray charsetOf(const QByteArray &contentType)
{
    const QByteArray fallback = "windows-1251";
    const QList<QByteArray> params = contentType.split(';');
    for (qsizetype i = 1; i < params.size(); ++i) {
        const QByteArray p = params.at(i).trimmed();
        const qsizetype eq = p.indexOf('=');
        if (eq < 0 || p.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray v = p.mid(eq + 1).trimmed();
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
            v = v.mid(1, v.size() - 2);
        if (v.isEmpty() || v.size() > 40)
            return fallback;
        for (char c : v) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == ':';
            if (!ok)
                return fallback;
        }
        return v.toLower();
    }
    return fallback;
}

QString bareFileName(const QString &suggested)
{
    QString clean;
    for (QChar c : suggested)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            clean += c;
    const qsizetype cut = std::max(clean.lastIndexOf(u'/'), clean.lastIndexOf(u'\\'));
    const QString name = clean.mid(cut + 1).trimmed();
    if (name.isEmpty() || name == u"." || name == u"..")
        return QStringLiteral("словарь.txt");
    return name;
}

} // namespace online
