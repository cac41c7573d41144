// What a word page may load and where it may go, decided from the address alone, without the web engine.
#pragma once
#include <QString>
#include <QUrl>

namespace web {

// A dictionary is content that anyone may have written, so the page of one
// of its words may run scripts, but only inside itself: it shows the
// pictures, style sheets and sounds of its own folder and nothing else of the
// disk, reaches no network, loads no script or frame from anywhere, goes to
// no other page and opens no window. The word page asks this for every
// request and every navigation of its document.
class WordPagePolicy {
public:
    // What a request is for.
    enum class Resource {
        Page,  // the document itself, in the page's main frame
        Frame, // a frame or iframe inside it
        Picture,
        StyleSheet,
        Sound,  // audio and video
        Script, // a script from an address (the page's own inline scripts ask nothing)
        Font,
        Fetch, // fetch() and XMLHttpRequest
        WebSocket,
        Worker,
        Ping,  // <a ping>, beacons
        Other, // objects, prefetches, favicons, reports, anything else
    };
    // Who sends the page somewhere: the program loading it (typed), or
    // anything else (a link, a form, a script, a redirect, history).
    enum class Navigation { Typed, Other };
    enum class Frame { Main, Inner };

    // No document expected: every page and every file is refused.
    WordPagePolicy() = default;
    // `document`: the URL the word is served under; `folder`: the canonical
    // folder whose pictures, style sheets and sounds it may show (empty: none).
    WordPagePolicy(const QUrl &document, QString folder);

    bool allowsRequest(const QUrl &url, Resource what) const;
    bool allowsNavigation(const QUrl &url, Navigation how, Frame frame) const;
    // window.open, target=_blank and the like: a word opens no window.
    bool allowsNewWindow() const { return false; }

    // True when `path` names a regular file whose real place (links followed)
    // is inside the canonical folder.
    static bool isFileInside(const QString &path, const QString &folder);

private:
    // The file an address of the document's own names: file: or the document scheme.
    static QString localPathOf(const QUrl &url);

    QUrl m_document;
    QString m_folder;
};

} // namespace web
