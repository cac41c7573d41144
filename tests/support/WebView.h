// The web view inside an HTML view, and the value of a script run in its page, for tests that look into the page.
#pragma once
#include "support/Doubles.h"

#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

namespace testsupport {

inline QWebEngineView *webView(QWidget *view) { return qobject_cast<QWebEngineView *>(view); }

// Runs a script in the page of a web view and waits for its value. A page
// that does not answer in time (one busy in a script of its own) gives an
// invalid value, and its late answer is dropped.
inline QVariant evaluate(QWidget *view, const QString &script, int timeoutMs = 20000)
{
    QWebEngineView *v = webView(view);
    if (!v)
        return {};
    struct Answer {
        bool done = false;
        QVariant value;
    };
    auto answer = std::make_shared<Answer>();
    v->page()->runJavaScript(script, [answer](const QVariant &r) {
        answer->value = r;
        answer->done = true;
    });
    waitFor([&] { return answer->done; }, timeoutMs);
    return answer->value;
}

} // namespace testsupport
