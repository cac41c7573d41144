// The pause of timed words: until when it lasts, kept in the settings so it holds after a restart.
#pragma once
#include "lesson/LessonWords.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class QTimer;

namespace files {
class Clock;
}
namespace settings {
class Settings;
}

namespace lesson {

class PauseKeeper : public QObject {
    Q_OBJECT
public:
    PauseKeeper(settings::Settings &programSettings, files::Clock &clock, QObject *parent = nullptr);

    // Until when timed words wait; invalid when they do not.
    QDateTime until() const { return m_until; }
    bool isOn() const { return m_until.isValid(); }
    // Whether the pause is on at that moment.
    bool pausedAt(const QDateTime &when) const;
    // Whether it is still on `ms` milliseconds from now.
    bool pausedIn(qint64 ms) const;
    // The tooltip with the pause's end after it ("Мой словарь — пауза до 14:35"), or as it is without a pause.
    QString noted(const QString &tip) const;
    // Looks at the clock now and then during a pause, to end it in time.
    QTimer *timer() const { return m_timer; }

public slots:
    // A lesson starts: the pause stored before, if it still runs.
    void restore();
    // "Пауза": timed words wait that long; the end is stored at once.
    void take(lesson::PauseLength length);
    // "Продолжить": the pause ends now and the stored end is emptied; false
    // when there was none.
    bool resume();
    // Its time has come: a pause that is on ends; the stored end, now past, stays.
    void end();
    // The lesson ends: the pause is put aside, kept in the settings for the next lesson.
    void forget();

signals:
    // A pause began (on) or ended.
    void changed(bool on);
    // The clock found the pause's end come (the timer, not a word's tick or "Продолжить").
    void expired();

private:
    void arm();
    void check();

    settings::Settings &m_settings;
    files::Clock &m_clock;
    QTimer *m_timer;
    QDateTime m_until;
};

} // namespace lesson
