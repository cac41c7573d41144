// The web module itself: the Module the program gets from zauchnik-web.so, and the page process links in.
#include "web/engine/WebModule.h"

#include "web/engine/DocHandler.h"
#include "web/engine/DownloadItem.h"
#include "web/engine/HostedView.h"
#include "web/engine/SchemeRegistration.h"

#include <QLoggingCategory>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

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
    QObject::connect(profile.get(), &QWebEngineProfile::downloadRequested, profile.get(),
                     [onDownload = options.onDownload](QWebEngineDownloadRequest *r) {
                         DownloadItem item(r);
                         if (onDownload)
                             onDownload(item);
                         else
                             r->cancel();
                     });
    DocHandler &remoteHandler = installHandlers(*profile, m_store);
    return new HostedView(parent, options, std::move(profile), remoteHandler, m_store);
}

} // namespace web::engine

extern "C" Q_DECL_EXPORT web::Module *zauch_web_module()
{
    static web::engine::WebModule module;
    return &module;
}
