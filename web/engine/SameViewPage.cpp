// A page from the network whose links that ask for a new window open in the page itself.
#include "web/engine/SameViewPage.h"

namespace web::engine {

QWebEnginePage *SameViewPage::createWindow(WebWindowType)
{
    // A page of passage: the address it is sent to is loaded here instead.
    auto *passage = new QWebEnginePage(profile(), this);
    connect(passage, &QWebEnginePage::urlChanged, this, [this, passage](const QUrl &url) {
        if (url.isEmpty())
            return;
        passage->deleteLater();
        setUrl(url);
    });
    return passage;
}

} // namespace web::engine
