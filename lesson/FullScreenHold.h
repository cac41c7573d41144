// A timed word that falls while another program is full-screen waits (one word, however many ticks) until that program is not.
#pragma once
#include <QObject>

class QTimer;

namespace desktop {
class FullScreenCheck;
}

namespace lesson {

class FullScreenHold : public QObject {
    Q_OBJECT
public:
    explicit FullScreenHold(desktop::FullScreenCheck &fullScreen, QObject *parent = nullptr);

    static constexpr int kPollMs = 3000;
    // A timed word waits.
    bool holding() const { return m_held; }
    // "Не мешать в полноэкранном режиме"; on until told otherwise.
    bool quiet() const { return m_quiet; }
    // Asks every few seconds whether that program is still full-screen.
    QTimer *poll() const { return m_poll; }

    // A timed word falls: true, and the word is held, when the quiet is on
    // and another program is full-screen.
    bool holdIfFullScreen();

public slots:
    void setQuiet(bool on);
    // The waiting word is dropped (a pause, the lesson's end).
    void drop();
    // Whether the held word may come now: once that program is no longer
    // full-screen, or the user no longer wants the quiet.
    void check();

signals:
    // The held word was let go: it may come now.
    void released();

private:
    desktop::FullScreenCheck &m_fullScreen;
    QTimer *m_poll;
    bool m_held = false;
    bool m_quiet = true;
};

} // namespace lesson
