// The web view inside an HTML view, and the value of a script run in its page, for tests that look into the page.
#pragma once
#include "support/Doubles.h"
#include "web/HtmlView.h"

#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

namespace testsupport {

inline QWebEngineView *webView(QWidget *view) { return qobject_cast<QWebEngineView *>(view); }

// Runs a script in the page shown by `view` (a web view, or the window of a
// page process) and waits for its value. A page that does not answer in time
// (one busy in a script of its own) gives an invalid value, and its late
// answer is dropped.
inline QVariant evaluate(QWidget *view, const QString &script, int timeoutMs = 20000)
{
    web::HtmlView *html = nullptr;
    for (QWidget *w = view; w && !html; w = w->parentWidget())
        html = qobject_cast<web::HtmlView *>(w);
    QWebEngineView *v = webView(view);
    if (!view || (!html && !v))
        return {};
    struct Answer {
        bool done = false;
        QVariant value;
    };
    auto answer = std::make_shared<Answer>();
    auto done = [answer](const QVariant &r) {
        answer->value = r;
        answer->done = true;
    };
    if (html)
        html->evaluate(script, done);
    else
        v->page()->runJavaScript(script, done);
    waitFor([&] { return answer->done; }, timeoutMs);
    return answer->value;
}

} // namespace testsupport
