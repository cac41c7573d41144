// A page from the network whose links that ask for a new window open in the page itself.
#pragma once
#include <QWebEnginePage>

namespace web::engine {

// The page of a view with a profile of its own: the online page, which has
// no second window to show anything in.
class SameViewPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    QWebEnginePage *createWindow(WebWindowType) override;
};

} // namespace web::engine
