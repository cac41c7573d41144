// The media files an imported note's HTML names, pointed to where they are written beside the new dictionary: pictures by <img src>, Anki's [sound:NAME] as <audio>.
#include "import/MediaReferences.h"

#include <QRegularExpression>
#include <QUrl>

namespace import {

namespace {

// The few HTML entities a file name in an attribute may hold, undone.
QString withoutEntities(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|amp|lt|gt|quot|apos);"));
    QString out;
    qsizetype at = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(at, m.capturedStart() - at);
        const QString name = m.captured(1);
        if (name == u"amp")
            out += u'&';
        else if (name == u"lt")
            out += u'<';
        else if (name == u"gt")
            out += u'>';
        else if (name == u"quot")
            out += u'"';
        else if (name == u"apos")
            out += u'\'';
        else {
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            const uint code = name.mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10);
            if (code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t c = code;
                out += QString::fromUcs4(&c, 1);
            } else {
                out += m.captured(0);
            }
        }
        at = m.capturedEnd();
    }
    out += QStringView(text).mid(at);
    return out;
}

} // namespace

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
    const QString plain = withoutEntities(written);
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
