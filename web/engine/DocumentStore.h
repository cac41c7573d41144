// The documents waiting to be served to the web engine, by id: the newest of each view.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

namespace web::engine {

// One for the whole module. Each view keeps its newest document here, under
// the URL it is loaded from, and removes it when the next one comes or the
// view goes; the scheme handlers serve from it.
class DocumentStore {
public:
    struct Document {
        QByteArray bytes;
        QByteArray contentType;
        QUrl url;
        QString folder; // canonical; empty when the document may show no files
    };

    // Keeps a document; its id, never 0 and never given before.
    quint64 add(Document document);
    void remove(quint64 id);
    // The URL the document is loaded from, once the view has made it.
    void setUrl(quint64 id, const QUrl &url);
    // The document of this id, or null.
    const Document *find(quint64 id) const;
    // True when `path` is a file inside the folder of a document being shown.
    bool anyFolderHolds(const QString &path) const;

private:
    QHash<quint64, Document> m_documents;
    quint64 m_nextId = 1;
};

} // namespace web::engine
