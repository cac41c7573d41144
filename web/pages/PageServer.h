// The page process's side: one window with a page, driven by the program through stdin and stdout.
#pragma once
#include "web/ChannelReader.h"
#include "web/PageChannel.h"
#include "web/View.h"
#include "web/ViewOptions.h"

#include <QEventLoop>
#include <QHash>
#include <QObject>
#include <QWidget>

class QSocketNotifier;

namespace web::pages {

// The program takes the window into one of its own by its X id and sends
// the documents to show; this side loads them and says when each has loaded.
// The end of stdin (the program closed it, or ended) ends the process.
class PageServer : public QObject {
    Q_OBJECT
public:
    // Messages are written to `output`. The view is made as `options` say;
    // downloads it offers are put to the program, which answers.
    PageServer(int output, web::ViewOptions options);
    ~PageServer() override;

private:
    void readInput();
    void handle(const QByteArray &body);
    void send(const QByteArray &message);
    void offer(web::Download &download);

    struct Answer {
        bool accepted = false;
        QString folder, fileName;
    };

    QWidget m_window;
    web::View *m_view = nullptr;
    int m_output;
    QSocketNotifier *m_input = nullptr;
    web::channel::Reader m_reader;
    bool m_given = false;             // a document has come from the program
    QHash<quint32, Answer> m_answers; // the program's answers to offered downloads
    QEventLoop *m_waiting = nullptr;  // for an answer, while a download is offered
};

} // namespace web::pages
