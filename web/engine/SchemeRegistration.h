// The document schemes made known to the web engine, and their handlers put on a profile.
#pragma once

class QWebEngineProfile;

namespace web::engine {

class DocHandler;
class DocumentStore;

// Before the engine's first profile exists: word documents as pages of
// sites of their scheme, pages from the network under a scheme of their own.
void registerSchemes();

// Puts a handler for each scheme on the profile, serving from the store;
// the handler of the network pages' scheme, for their address. The handlers
// belong to the profile.
DocHandler &installHandlers(QWebEngineProfile &profile, DocumentStore &store);

} // namespace web::engine
