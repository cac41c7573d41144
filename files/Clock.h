// The wall clock in local time: the one the whole program reads, so a test can set it.
#pragma once
#include <QDateTime>

namespace files {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() = 0;
};

// The system's own clock.
class SystemClock : public Clock {
public:
    QDateTime now() override { return QDateTime::currentDateTime(); }
};

} // namespace files
