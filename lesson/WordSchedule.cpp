// When timed words fall: a fixed period, a random one within a range, or none (words on demand only).
#include "lesson/WordSchedule.h"

#include "files/Random.h"
#include "lesson/LessonWords.h"
#include "lesson/PauseKeeper.h"
#include "settings/Settings.h"

#include <QTimer>

namespace lesson {

WordSchedule::WordSchedule(const settings::Settings &programSettings, const PauseKeeper &pause, files::Random &random,
                           QObject *parent)
    : QObject(parent), m_settings(programSettings), m_pause(pause), m_random(random), m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &WordSchedule::due);
    // A pause that ends by itself lets the next tick bring a word again.
    connect(&pause, &PauseKeeper::expired, this, &WordSchedule::announce);
}

bool WordSchedule::isRunning() const { return m_timer->isActive(); }

void WordSchedule::announce()
{
    if (!m_timer->isActive())
        return;
    const qint64 ms = m_timer->remainingTime();
    // A tick that will fall in a pause brings no word.
    emit nextWordAnnounced(m_pause.pausedIn(ms) ? -1 : ms);
}

void WordSchedule::start()
{
    switch (m_settings.timeMode()) {
    case settings::TimeMode::Fixed:
        m_timer->setInterval(clampPeriod(minutesToMs(m_settings.number(settings::Key::Interval))));
        m_timer->start();
        break;
    case settings::TimeMode::Random:
        m_from = minutesToMs(m_settings.number(settings::Key::From));
        m_to = minutesToMs(m_settings.number(settings::Key::To));
        armRandomPeriod();
        m_timer->start();
        break;
    case settings::TimeMode::Manual: // words on demand only
        break;
    }
    announce();
}

void WordSchedule::stop() { m_timer->stop(); }

void WordSchedule::drawNextPeriod()
{
    if (m_timer->isActive() && randomMode())
        armRandomPeriod();
}

void WordSchedule::restartPeriod()
{
    if (!m_timer->isActive())
        return;
    if (randomMode())
        armRandomPeriod();
    m_timer->start();
    announce();
}

bool WordSchedule::randomMode() const { return m_settings.timeMode() == settings::TimeMode::Random; }

void WordSchedule::armRandomPeriod() { m_timer->setInterval(clampPeriod(randomPeriod(m_from, m_to, m_random.draw()))); }

} // namespace lesson
