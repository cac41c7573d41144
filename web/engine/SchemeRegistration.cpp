// The document schemes made known to the web engine, and their handlers put on a profile.
#include "web/engine/SchemeRegistration.h"

#include "web/DocumentSchemes.h"
#include "web/engine/DocHandler.h"

#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

namespace web::engine {

void registerSchemes()
{
    // Word documents are pages of a site of the scheme, so one renderer
    // can show word after word (each new site would start a new one).
    QWebEngineUrlScheme scheme(kDocumentScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
    QWebEngineUrlScheme remote(kRemoteScheme);
    remote.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(remote);
}

DocHandler &installHandlers(QWebEngineProfile &profile, DocumentStore &store)
{
    profile.installUrlSchemeHandler(kDocumentScheme, new DocHandler(store, &profile));
    auto *remote = new DocHandler(store, &profile);
    profile.installUrlSchemeHandler(kRemoteScheme, remote);
    return *remote;
}

} // namespace web::engine
