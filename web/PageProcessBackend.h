// Pages shown by a process of the view's own (zauchnik-pages), which may be let go while the view is out of sight.
#pragma once
#include "web/PageBackend.h"
#include "web/ViewOptions.h"

namespace web {

class PageEngine;
class PageProcess;

// It keeps the newest document, to show it again in a new process: when the
// view comes back on screen after its process was let go, and once when the
// process ends of itself (a crash, a kill) while the page is on screen.
class PageProcessBackend final : public PageBackend {
    Q_OBJECT
public:
    // host: the widget the page's window is put into (and fills); its being
    // on screen decides whether a crashed process is started again.
    PageProcessBackend(QWidget *host, PageEngine &engine, ViewOptions options);

    void start() override;
    QWidget *view() const override;
    void setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &place) override;
    QUrl documentUrl() const override;
    void evaluate(const QString &script, std::function<void(const QVariant &)> done) override;
    void triggerAction(int webAction) override;
    void saveLink(const QUrl &link) override;

    bool running() const override;
    qint64 processId() const override;
    bool downloading() const override;
    void release() override;
    void shown() override;

signals:
    // The page program cannot be started here: the pages must be shown
    // otherwise, beginning with the newest document (null bytes: none came yet).
    void failed(const QByteArray &bytes, const QByteArray &charset, const QString &place);

private:
    void ended(bool unasked);
    void showNewest();

    QWidget *m_host;
    PageProcess *m_process;
    QByteArray m_bytes, m_charset;
    QString m_place;
    bool m_shownAgain = false; // the newest document, after its process ended of itself
};

} // namespace web
