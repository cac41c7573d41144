// The handler of the document schemes: the documents in the store, the files beside them, a network page's links.
#pragma once
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace web::engine {

class DocumentStore;

// One is installed on each profile for each of the two schemes
// (DocumentSchemes.h).
class DocHandler : public QWebEngineUrlSchemeHandler {
public:
    DocHandler(DocumentStore &store, QObject *parent);

    // The address the profile's newest page from the network came from.
    void setRemoteBase(const QUrl &base) { m_remoteBase = base; }

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    DocumentStore &m_store;
    QUrl m_remoteBase;
};

} // namespace web::engine
