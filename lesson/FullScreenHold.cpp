// A timed word that falls while another program is full-screen waits (one word, however many ticks) until that program is not.
#include "lesson/FullScreenHold.h"

#include "app/ProgramRun.h"
#include "desktop/FullScreenCheck.h"

#include <QTimer>

namespace lesson {

FullScreenHold::FullScreenHold(desktop::FullScreenCheck &fullScreen, QObject *parent)
    : QObject(parent), m_fullScreen(fullScreen), m_poll(new QTimer(this))
{
    m_poll->setInterval(kPollMs);
    // The poll can still fire while the program closes.
    app::connectWhileRunning(m_poll, &QTimer::timeout, this, [this] { check(); });
}

bool FullScreenHold::holdIfFullScreen()
{
    if (!m_quiet || !m_fullScreen.otherProgramFullScreen())
        return false;
    m_held = true;
    if (!m_poll->isActive())
        m_poll->start();
    return true;
}

void FullScreenHold::setQuiet(bool on) { m_quiet = on; }

void FullScreenHold::drop()
{
    m_held = false;
    m_poll->stop();
}

void FullScreenHold::check()
{
    if (!m_held) {
        drop();
        return;
    }
    if (m_quiet && m_fullScreen.otherProgramFullScreen())
        return;
    drop();
    emit released();
}

} // namespace lesson
