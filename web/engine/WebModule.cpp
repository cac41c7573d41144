// The web module itself: the Module the program gets from zauchnik-web.so, and the page process links in.
#include "web/engine/WebModule.h"

#include "web/engine/DocHandler.h"
#include "web/engine/DownloadItem.h"
#include "web/engine/HostedView.h"
#include "web/engine/SchemeRegistration.h"
#include "web/engine/UserGesture.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <memory>

namespace web::engine {

WebModule::WebModule()
{
    // The engine's report of its set-up is for those who ask (QT_LOGGING_RULES).
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    registerSchemes();
}

View *WebModule::createView(QWidget *parent, const ViewOptions &options)
{
    if (!options.ownProfile) {
        if (!m_defaultRemoteHandler)
            m_defaultRemoteHandler = &installHandlers(*QWebEngineProfile::defaultProfile(), m_store);
        return new HostedView(parent, options, nullptr, *m_defaultRemoteHandler, m_store);
    }
    auto profile = std::make_unique<QWebEngineProfile>(); // no name: kept in memory only
    QWebEngineProfile *own = profile.get();
    DocHandler &remoteHandler = installHandlers(*own, m_store);
    auto *view = new HostedView(parent, options, std::move(profile), remoteHandler, m_store);
    // A page may start a download only when the person at the screen has
    // just acted on it (a click or a key in it, or a menu command); one it
    // starts by itself, from a script or a timer, is dropped without a word.
    QPointer<UserGesture> gesture = &view->userGesture();
    auto allowed = std::make_shared<QSet<quint32>>(); // the downloads a press asked for
    QObject::connect(own, &QWebEngineProfile::downloadRequested, own,
                     [onDownload = options.onDownload, gesture, allowed](QWebEngineDownloadRequest *r) {
                         // The engine takes up a broken download again by itself: the same one, still asked for.
                         if (!onDownload || (!allowed->contains(r->id()) && (!gesture || !gesture->take()))) {
                             r->cancel();
                             return;
                         }
                         allowed->insert(r->id());
                         DownloadItem item(r);
                         onDownload(item);
                     });
    return view;
}

} // namespace web::engine

extern "C" Q_DECL_EXPORT web::Module *zauch_web_module()
{
    static web::engine::WebModule module;
    return &module;
}
