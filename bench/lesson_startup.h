// Start-up probes: when a window is first on screen, and how much memory the process and its helpers hold.
#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <functional>

namespace probe {

// Wall-clock nanoseconds; the script passes the moment it started the process in ZAUCH_T0_NS.
inline long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

inline long long vmRssKb(const QString &pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The resident memory of this process and of every process started under it
// (the web engine's helpers), in kB.
inline void rss(long long &self, long long &children)
{
    const QString me = QString::number(QCoreApplication::applicationPid());
    self = vmRssKb(me);
    children = 0;
    QStringList parents{me};
    const QStringList all = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (int round = 0; round < 4; ++round) {
        QStringList next;
        for (const QString &pid : all) {
            bool numeric = false;
            pid.toInt(&numeric);
            if (!numeric)
                continue;
            QFile st(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!st.open(QIODevice::ReadOnly))
                continue;
            const QByteArray s = st.readAll();
            const QList<QByteArray> f = s.mid(s.lastIndexOf(')') + 2).split(' ');
            if (f.size() > 1 && parents.contains(QString::fromLatin1(f[1])) && !next.contains(pid)) {
                next << pid;
                children += vmRssKb(pid);
            }
        }
        if (next.isEmpty())
            break;
        parents = next;
    }
}

// Notes when `w` has first been painted, then, once `settled()` says so (or
// after a time limit), prints one line and ends the program.
class Watch : public QObject {
public:
    Watch(QWidget *w, std::function<bool()> settled) : m_settled(std::move(settled)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // Measured once the paint is done and handed to the window system.
            QTimer::singleShot(0, this, [this] {
                m_shownNs = nowNs();
                poll();
            });
        }
        return false;
    }

private:
    void poll()
    {
        if (!m_settled() && ++m_polls < 300) {
            QTimer::singleShot(50, this, [this] { poll(); });
            return;
        }
        // Let the memory settle a little after the last step.
        QTimer::singleShot(1000, this, [this] {
            long long self = 0, children = 0;
            rss(self, children);
            const long long t0 = qEnvironmentVariable("ZAUCH_T0_NS").toLongLong();
            std::printf("shown_ms=%.1f rss_self_kb=%lld rss_children_kb=%lld rss_total_kb=%lld settled=%d\n",
                        t0 ? double(m_shownNs - t0) / 1e6 : -1.0, self, children, self + children,
                        int(m_polls < 300));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

    std::function<bool()> m_settled;
    bool m_painted = false;
    long long m_shownNs = 0;
    int m_polls = 0;
};

} // namespace probe
