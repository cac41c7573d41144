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

// Proportional set size in kB: shared pages count a share each, so the sum
// over a tree of processes is what the tree costs the machine.
inline long long pssKb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// This process and all below it: PSS in kB, and how many processes.
inline long long treePssKb(int *processes = nullptr)
{
    const QSet<qint64> tree = processTree(QCoreApplication::applicationPid());
    long long sum = 0;
    for (qint64 pid : tree)
        sum += pssKb(pid);
    if (processes)
        *processes = int(tree.size());
    return sum;
}

} // namespace probe
