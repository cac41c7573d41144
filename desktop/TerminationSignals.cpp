// SIGTERM, SIGHUP and SIGINT turned into an event of the event loop, so that they close the program the normal way.
#include "desktop/TerminationSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace desktop {

namespace {

volatile sig_atomic_t g_writeFd = -1;
volatile sig_atomic_t g_caught = 0;

void onSignal(int signalNumber)
{
    // Only async-signal-safe calls here.
    if (g_caught)
        ::_exit(128 + signalNumber); // the close already under way takes too long for the user
    g_caught = signalNumber;
    const int savedErrno = errno;
    const char byte = char(signalNumber);
    if (g_writeFd >= 0)
        (void)!::write(g_writeFd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_fds) != 0)
        return;
    g_caught = 0;
    g_writeFd = m_fds[0];
    m_notifier = new QSocketNotifier(m_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);

    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    for (int s : kSignals)
        sigaddset(&sa.sa_mask, s); // one handler at a time
    sa.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &sa, &m_previous[i]);
    m_active = true;
}

TerminationSignals::~TerminationSignals()
{
    if (!m_active)
        return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &m_previous[i], nullptr);
    g_writeFd = -1;
    g_caught = 0;
    delete m_notifier;
    ::close(m_fds[0]);
    ::close(m_fds[1]);
}

void TerminationSignals::readSignal()
{
    char byte = 0;
    if (::read(m_fds[1], &byte, 1) != 1)
        return;
    // Later signals end the process in the handler itself.
    m_notifier->setEnabled(false);
    emit received(int(static_cast<unsigned char>(byte)));
}

} // namespace desktop
