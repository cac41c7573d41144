// The page process's side: one window with a word page, driven by the program through stdin and stdout.
#pragma once
#include "platform/PageChannel.h"

#include <QObject>
#include <QWidget>

class QSocketNotifier;

namespace platform::web {
class View;
}

namespace pages {

// The program takes the window into its pop-up by its X id and sends the
// documents to show; this side loads them and says when each has loaded.
// The end of stdin (the program closed it, or ended) ends the process.
class PageServer : public QObject {
    Q_OBJECT
public:
    // Messages are written to `output`.
    explicit PageServer(int output);
    ~PageServer() override;

private:
    void readInput();
    void handle(const QByteArray &body);
    void send(const QByteArray &message);

    QWidget m_window;
    platform::web::View *m_view = nullptr;
    int m_output;
    QSocketNotifier *m_input = nullptr;
    platform::pages::Reader m_reader;
    bool m_given = false; // a document has come from the program
};

} // namespace pages
