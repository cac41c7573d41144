// How much memory a process holds in RAM, read from /proc, for tests that bound it.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

namespace testsupport {

// A process's resident memory in bytes (0 when it is gone).
inline qint64 residentBytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

} // namespace testsupport
