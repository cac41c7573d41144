// The pause of timed words: until when it lasts, kept in the settings so it holds after a restart.
#include "lesson/PauseKeeper.h"

#include "app/ProgramRun.h"
#include "files/Clock.h"
#include "settings/Settings.h"

#include <QTimer>
#include <algorithm>

namespace lesson {

PauseKeeper::PauseKeeper(settings::Settings &programSettings, files::Clock &clock, QObject *parent)
    : QObject(parent), m_settings(programSettings), m_clock(clock), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    // The timer can still fire while the program closes.
    app::connectWhileRunning(m_timer, &QTimer::timeout, this, [this] { check(); });
}

bool PauseKeeper::pausedAt(const QDateTime &when) const { return m_until.isValid() && when < m_until; }

bool PauseKeeper::pausedIn(qint64 ms) const { return pausedAt(m_clock.now().addMSecs(ms)); }

QString PauseKeeper::noted(const QString &tip) const
{
    if (!m_until.isValid())
        return tip;
    return tip + QStringLiteral(" — ") + pauseNote(m_until, m_clock.now());
}

void PauseKeeper::restore()
{
    m_until = pauseFromStored(m_settings.text(settings::Key::PauseUntil), m_clock.now());
    arm();
    emit changed(m_until.isValid());
}

void PauseKeeper::take(PauseLength length)
{
    m_until = pauseEnd(length, m_clock.now());
    // A pause that cannot be stored still holds until the program ends.
    (void)m_settings.setText(settings::Key::PauseUntil, pauseToStored(m_until));
    arm();
    emit changed(m_until.isValid());
}

bool PauseKeeper::resume()
{
    if (!m_until.isValid())
        return false;
    // Not stored: the next start finds the pause over by then, or ends it with a click.
    (void)m_settings.setText(settings::Key::PauseUntil, QString());
    end();
    return true;
}

void PauseKeeper::end()
{
    if (!m_until.isValid())
        return;
    m_until = QDateTime();
    m_timer->stop();
    emit changed(m_until.isValid());
}

void PauseKeeper::forget()
{
    m_until = QDateTime();
    m_timer->stop();
}

void PauseKeeper::arm()
{
    if (!m_until.isValid()) {
        m_timer->stop();
        return;
    }
    // The clock is asked again at least once a minute: a machine that slept
    // through the pause's end ends it on waking.
    const qint64 ms = m_clock.now().msecsTo(m_until);
    m_timer->start(int(std::clamp<qint64>(ms, 0, 60000)));
}

void PauseKeeper::check()
{
    if (!m_until.isValid())
        return;
    if (pausedAt(m_clock.now())) {
        arm();
        return;
    }
    end();
    emit expired();
}

} // namespace lesson
