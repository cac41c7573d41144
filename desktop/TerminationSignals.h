// SIGTERM, SIGHUP and SIGINT turned into an event of the event loop, so that they close the program the normal way.
#pragma once
#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace desktop {

// Logging out, shutting down, kill and Ctrl+C in a terminal end the program
// with one of these signals. While an object of this class lives, the first of
// them is written into a socket pair and comes out of the event loop as
// received(); a second one, while the program is still closing, ends the
// process at once. Only one object may live at a time.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    // Puts the handlers that were there before back.
    ~TerminationSignals() override;

    // False when the signals could not be caught (they then end the program as before).
    bool isActive() const { return m_active; }

signals:
    void received(int signalNumber);

private:
    void readSignal();

    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
    struct sigaction m_previous[3] = {};
    int m_fds[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
    bool m_active = false;
};

} // namespace desktop
