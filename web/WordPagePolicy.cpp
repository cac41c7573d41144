// What a word page may load and where it may go, decided from the address alone, without the web engine.
#include "web/WordPagePolicy.h"

#include "web/DocumentSchemes.h"

#include <QFileInfo>

namespace web {

namespace {

QUrl withoutFragment(const QUrl &url) { return url.adjusted(QUrl::RemoveFragment); }

// What the page makes itself (a picture drawn by a script, a frame of its own text).
bool isOfThePagesMaking(const QString &scheme)
{
    return scheme == QLatin1String("data") || scheme == QLatin1String("blob");
}

} // namespace

WordPagePolicy::WordPagePolicy(const QUrl &document, QString folder)
    : m_document(withoutFragment(document)), m_folder(std::move(folder))
{}

bool WordPagePolicy::allowsRequest(const QUrl &url, Resource what) const
{
    if (isOfThePagesMaking(url.scheme()))
        return true;
    switch (what) {
    case Resource::Page: return withoutFragment(url) == m_document;
    case Resource::Picture:
    case Resource::StyleSheet:
    case Resource::Sound: return isFileInside(localPathOf(url), m_folder);
    default: return false; // scripts, frames, fetch and XHR, sockets, workers, fonts, pings
    }
}

bool WordPagePolicy::allowsNavigation(const QUrl &url, Navigation how, Frame frame) const
{
    if (frame == Frame::Main)
        return withoutFragment(url) == m_document ||
               (how == Navigation::Typed && url == QUrl(QStringLiteral("about:blank")));
    // Frames of the page's own making only.
    const QString scheme = url.scheme();
    return isOfThePagesMaking(scheme) || scheme == QLatin1String("about");
}

bool WordPagePolicy::isFileInside(const QString &path, const QString &folder)
{
    if (folder.isEmpty() || !path.startsWith(u'/'))
        return false;
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return !real.isEmpty() && real.startsWith(prefix) && QFileInfo(real).isFile();
}

QString WordPagePolicy::localPathOf(const QUrl &url)
{
    if (url.scheme() == QLatin1String("file"))
        return url.host().isEmpty() ? url.toLocalFile() : QString();
    if (url.scheme() == QLatin1String(kDocumentScheme))
        return url.path();
    return {};
}

} // namespace web
