// The program's own window for its manual, for a desktop with no browser set.
#pragma once
#include <QWidget>

class QTextBrowser;

namespace help {

class ManualWindow : public QWidget {
    Q_OBJECT
public:
    // owner: the main window; page: the manual's first page (an HTML file).
    ManualWindow(QWidget *owner, const QString &page);

    QTextBrowser *browser() const { return m_browser; }

public slots:
    void showWindow(); // in front, at the top of the manual

private:
    QTextBrowser *m_browser;
    QString m_page;
};

} // namespace help
