// The program's side of the page process: starts it, takes its window in, sends it documents and ends it.
#pragma once
#include "web/ChannelReader.h"
#include "web/Download.h"
#include "web/ViewOptions.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <functional>

class QProcess;
class QWidget;

namespace web {

// The web engine, once started, stays in its process until that ends, and
// costs far more than the rest of the program. Pages are therefore shown by a
// process of their own (zauchnik-pages), whose window is placed inside the
// view's; ending that process gives all of it back.
class PageProcess : public QObject {
    Q_OBJECT
public:
    // host: the widget the page's window is put into (and fills); the page
    // process makes its view as `options` say, and offers its downloads to
    // their onDownload.
    PageProcess(QWidget *host, QString program, web::ViewOptions options);
    ~PageProcess() override;

    bool running() const;
    qint64 pid() const;
    // Starts the process unless it runs; the documents sent meanwhile wait in its input.
    void start();
    // Lets the process end (its input closed); one that lingers is killed.
    void end();

    void setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &folder);
    // The URL the page process serves the newest document under; empty until it has said.
    QUrl documentUrl() const { return m_documentUrl; }
    // The page's window inside the host, or null while there is none.
    QWidget *window() const { return m_container; }
    // Runs a script in the page; done hears its value (an invalid one if the process ends first).
    void evaluate(const QString &script, std::function<void(const QVariant &)> done);
    // The page's own menu commands (see web::View).
    void triggerAction(int webAction);
    void saveLink(const QUrl &link);
    // A download has been accepted and has not ended yet.
    bool downloading() const { return !m_downloadEnds.isEmpty(); }

signals:
    void loaded(bool ok);
    void windowReady(QWidget *window);
    // The process could not be started: pages must be shown otherwise.
    void failed();
    // The process has ended: asked to (end()), or of itself (a crash).
    void ended(bool unasked);

private:
    void readOutput();
    void handle(const QByteArray &body);
    void finished();
    void offered(quint32 id, const QString &suggestedName, const QString &folder);
    // Forgets the process (it ends on its own), its window and what waits on it.
    void letGo();

    QWidget *m_host;
    QString m_program;
    web::ViewOptions m_options;
    QProcess *m_process = nullptr;
    channel::Reader m_reader;
    QPointer<QWidget> m_container;
    QUrl m_documentUrl;
    bool m_ending = false; // end() has been asked
    quint64 m_nextRequest = 1;
    QHash<quint64, std::function<void(const QVariant &)>> m_requests;
    // Who hears the end of each accepted download, by its id.
    QHash<quint32, std::function<void(web::Download::End, const web::Download::Failure &)>> m_downloadEnds;
};

} // namespace web
