// The media files an imported note's HTML names, pointed to where they are written beside the new dictionary: pictures by <img src>, Anki's [sound:NAME] as <audio>.
#include "import/MediaReferences.h"

#include "import/CharacterReferences.h"

#include <QRegularExpression>
#include <QUrl>

namespace import {

MediaReferences::MediaReferences(const QStringList &names, const QString &folder)
    : m_names(names.begin(), names.end()), m_folder(folder)
{}

QString MediaReferences::pathOf(const QString &name) const
{
    QString path;
    for (const QString &segment : m_folder.split(u'/', Qt::SkipEmptyParts))
        path += QString::fromLatin1(QUrl::toPercentEncoding(segment)) + u'/';
    QStringList segments;
    for (const QString &segment : name.split(u'/'))
        segments << QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return path + segments.join(u'/');
}

QString MediaReferences::known(const QString &written) const
{
    if (m_names.contains(written))
        return written;
    const QString plain = CharacterReferences::read(written, CharacterReferences::Names::Xml);
    if (m_names.contains(plain))
        return plain;
    // Anki's newer editor writes names percent-encoded.
    const QString decoded = QUrl::fromPercentEncoding(plain.toUtf8());
    return m_names.contains(decoded) ? decoded : QString();
}

QString MediaReferences::rewrite(const QString &html, Sound sound) const
{
    if (m_names.isEmpty())
        return html;
    static const QRegularExpression picture(
        QStringLiteral("<img\\b[^>]*?\\bsrc\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s\"'>]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression soundTag(QStringLiteral("\\[sound:([^\\]\\[]+)\\]"));

    QString out;
    qsizetype at = 0;
    for (auto it = picture.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString value = m.captured(1);
        if (value.startsWith(u'"') || value.startsWith(u'\''))
            value = value.mid(1, value.size() - 2);
        const QString name = known(value);
        if (name.isEmpty())
            continue;
        out += QStringView(html).mid(at, m.capturedStart(1) - at);
        out += u'"' + pathOf(name) + u'"';
        at = m.capturedEnd(1);
    }
    out += QStringView(html).mid(at);

    QString done;
    at = 0;
    for (auto it = soundTag.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = known(m.captured(1));
        if (name.isEmpty())
            continue;
        done += QStringView(out).mid(at, m.capturedStart() - at);
        done += QStringLiteral("<audio src=\"%1\" %2></audio>")
                    .arg(pathOf(name),
                         sound == Sound::Autoplay ? QStringLiteral("autoplay hidden") : QStringLiteral("controls"));
        at = m.capturedEnd();
    }
    done += QStringView(out).mid(at);
    return done;
}

} // namespace import
