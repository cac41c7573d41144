// Every request a word page makes passes here, and goes on only if the page's policy allows it.
#include "web/engine/RequestGate.h"

#include "web/WordPagePolicy.h"

namespace web::engine {

namespace {

using Resource = WordPagePolicy::Resource;

// What the engine says a request is for, in the policy's words.
Resource resourceOf(QWebEngineUrlRequestInfo::ResourceType type)
{
    using I = QWebEngineUrlRequestInfo;
    switch (type) {
    case I::ResourceTypeMainFrame: return Resource::Page;
    case I::ResourceTypeSubFrame: return Resource::Frame;
    case I::ResourceTypeImage: return Resource::Picture;
    case I::ResourceTypeStylesheet: return Resource::StyleSheet;
    case I::ResourceTypeMedia: return Resource::Sound;
    case I::ResourceTypeScript: return Resource::Script;
    case I::ResourceTypeFontResource: return Resource::Font;
    case I::ResourceTypeXhr: return Resource::Fetch;
    case I::ResourceTypeWebSocket: return Resource::WebSocket;
    case I::ResourceTypeWorker:
    case I::ResourceTypeSharedWorker:
    case I::ResourceTypeServiceWorker: return Resource::Worker;
    case I::ResourceTypePing: return Resource::Ping;
    default: return Resource::Other;
    }
}

} // namespace

void RequestGate::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    info.block(!m_policy.allowsRequest(info.requestUrl(), resourceOf(info.resourceType())));
}

} // namespace web::engine
