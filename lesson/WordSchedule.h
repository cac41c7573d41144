// When timed words fall: a fixed period, a random one within a range, or none (words on demand only).
#pragma once
#include <QObject>

class QTimer;

namespace settings {
class Settings;
}

namespace files {
class Random;
}

namespace lesson {

class PauseKeeper;

class WordSchedule : public QObject {
    Q_OBJECT
public:
    // pause: a tick that falls in it brings no word, and is announced so.
    WordSchedule(const settings::Settings &programSettings, const PauseKeeper &pause, files::Random &random,
                 QObject *parent = nullptr);

    // The timer whose ticks are the timed words.
    QTimer *timer() const { return m_timer; }
    bool isRunning() const;

public slots:
    // A lesson starts: "Показ" says the mode. A fixed period is
    // "Интервал"; random ones fall between "От" and "До", taken now for the
    // whole lesson; in manual mode the timer stays still. A running timer's
    // next tick is announced.
    void start();
    void stop();
    // After a tick: while "Показ" says random periods, the next one is drawn
    // anew between the bounds taken at the start.
    void drawNextPeriod();
    // The next tick a whole period from now (in random mode a new one), announced.
    void restartPeriod();
    // Says when the next tick falls, if the timer runs.
    void announce();

signals:
    // The timer's tick: a timed word is due.
    void due();
    // The next word is expected in `ms` milliseconds; -1 when the next tick
    // falls in a pause.
    void nextWordAnnounced(qint64 ms);

private:
    bool randomMode() const;
    void armRandomPeriod();

    const settings::Settings &m_settings;
    const PauseKeeper &m_pause;
    files::Random &m_random;
    QTimer *m_timer;
    long long m_from = 0; // ms
    long long m_to = 0;   // ms
};

} // namespace lesson
