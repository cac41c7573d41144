// The web view inside an HTML view, for tests that look into the page.
#pragma once
#include <QWebEngineView>

namespace testsupport {

inline QWebEngineView *webView(QWidget *view) { return qobject_cast<QWebEngineView *>(view); }

} // namespace testsupport
