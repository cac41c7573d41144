// The page of the program's own documents, the words of a lesson: what a word may load and do, as its policy says.
#include "web/engine/WordPage.h"

#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace web::engine {

WordPage::WordPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
{
    setUrlRequestInterceptor(&m_gate);
    QWebEngineSettings *s = settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, m_policy.allowsNewWindow());
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    s->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // A word's own sound (an imported card's, say) plays as the word shows.
    s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    // WebRTC: the engine's switches keep it off UDP, and a word page's own
    // process off the network (EngineSwitches, the page process); what it
    // may gather beyond that is this machine's public address only.
    s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    // mailto: and the like would start other programs.
    s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);

    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature f) { setFeaturePermission(origin, f, PermissionDeniedByUser); });
    connect(this, &QWebEnginePage::fullScreenRequested, this, [](QWebEngineFullScreenRequest r) { r.reject(); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest r) { r.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest r) { r.reject(); });
    // printRequested is heard by nobody: a word page prints nothing.

    // Nor do its scripts find the names that open peer connections (a
    // frame's fresh window still has them; the switches hold there).
    QWebEngineScript noPeers;
    noPeers.setName(QStringLiteral("zauch-no-peers"));
    noPeers.setInjectionPoint(QWebEngineScript::DocumentCreation);
    noPeers.setWorldId(QWebEngineScript::MainWorld);
    noPeers.setRunsOnSubFrames(true);
    noPeers.setSourceCode(
        QStringLiteral("['RTCPeerConnection', 'webkitRTCPeerConnection', 'RTCIceTransport'].forEach(function (n) {"
                       " try { delete window[n]; } catch (e) {} });"));
    scripts().insert(noPeers);
}

void WordPage::expect(const QUrl &url, const QString &folder) { m_policy = WordPagePolicy(url, folder); }

QWebEnginePage *WordPage::createWindow(WebWindowType)
{
    // The policy allows no new window: a link aimed at one goes nowhere.
    return nullptr;
}

bool WordPage::javaScriptPrompt(const QUrl &, const QString &, const QString &defaultValue, QString *result)
{
    *result = defaultValue;
    return true;
}

bool WordPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    using P = WordPagePolicy;
    return m_policy.allowsNavigation(url, type == NavigationTypeTyped ? P::Navigation::Typed : P::Navigation::Other,
                                     isMainFrame ? P::Frame::Main : P::Frame::Inner);
}

} // namespace web::engine
