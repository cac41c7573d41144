// Every request a word page makes passes here, and goes on only if the page's policy allows it.
#pragma once
#include <QWebEngineUrlRequestInterceptor>

namespace web {
class WordPagePolicy;
}

namespace web::engine {

// The page's policy changes with each word; the gate reads the current one.
class RequestGate : public QWebEngineUrlRequestInterceptor {
public:
    explicit RequestGate(const WordPagePolicy &policy) : m_policy(policy) {}
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    const WordPagePolicy &m_policy;
};

} // namespace web::engine
