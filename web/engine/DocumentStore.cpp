// The documents waiting to be served to the web engine, by id: the newest of each view.
#include "web/engine/DocumentStore.h"

#include "web/WordPagePolicy.h"

#include <algorithm>

namespace web::engine {

quint64 DocumentStore::add(Document document)
{
    const quint64 id = m_nextId++;
    m_documents.insert(id, std::move(document));
    return id;
}

void DocumentStore::remove(quint64 id) { m_documents.remove(id); }

void DocumentStore::setUrl(quint64 id, const QUrl &url) { m_documents[id].url = url; }

const DocumentStore::Document *DocumentStore::find(quint64 id) const
{
    const auto it = m_documents.constFind(id);
    return it == m_documents.constEnd() ? nullptr : &*it;
}

bool DocumentStore::anyFolderHolds(const QString &path) const
{
    return std::any_of(m_documents.cbegin(), m_documents.cend(),
                       [&](const Document &d) { return WordPagePolicy::isFileInside(path, d.folder); });
}

} // namespace web::engine
