// The memory a process and every process started under it hold, as proportional set size.
#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

namespace probe {

// Ids of `root` and of all processes below it.
inline QSet<qint64> processTree(qint64 root)
{
    QSet<qint64> tree{root};
    const QStringList all = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (bool grew = true; grew;) {
        grew = false;
        for (const QString &entry : all) {
            bool ok = false;
            const qint64 pid = entry.toLongLong(&ok);
            if (!ok || tree.contains(pid))
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && tree.contains(fields[1].toLongLong())) {
                tree.insert(pid);
                grew = true;
            }
        }
    }
    return tree;
}

// The kB figure of the line starting with `key` in a /proc file of `pid`; 0 when there is none.
inline long long procKb(qint64 pid, const char *file, const QByteArray &key)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

inline long long vmRssKb(qint64 pid) { return procKb(pid, "status", "VmRSS:"); }

// Proportional set size in kB: shared pages count a share each, so the sum
// over a tree of processes is what the tree costs the machine.
inline long long pssKb(qint64 pid) { return procKb(pid, "smaps_rollup", "Pss:"); }

// This process and all below it: PSS in kB, and how many processes.
// With ZAUCH_PROBE_SMAPS set, each process's memory map is also copied to
// that path with the process id and the count of the measurement appended,
// to see where the memory goes.
inline long long treePssKb(int *processes = nullptr)
{
    const QSet<qint64> tree = processTree(QCoreApplication::applicationPid());
    static int measurement = 0;
    ++measurement;
    if (const QByteArray dump = qgetenv("ZAUCH_PROBE_SMAPS"); !dump.isEmpty())
        for (qint64 pid : tree) {
            QFile from(QStringLiteral("/proc/%1/smaps").arg(pid));
            QFile to(QStringLiteral("%1%2.%3").arg(QString::fromLocal8Bit(dump)).arg(pid).arg(measurement));
            if (from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly))
                to.write(from.readAll());
        }
    long long sum = 0;
    for (qint64 pid : tree)
        sum += pssKb(pid);
    if (processes)
        *processes = int(tree.size());
    return sum;
}

} // namespace probe
