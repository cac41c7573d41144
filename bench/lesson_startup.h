// Start-up probes: when a window is first on screen, and how much memory the process and its helpers hold.
#pragma once
#include "process_tree.h"

#include <QCoreApplication>
#include <QEvent>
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

// The resident memory of this process and of every process started under it
// (the web engine's helpers), in kB.
inline void rss(long long &self, long long &children)
{
    const qint64 me = QCoreApplication::applicationPid();
    self = vmRssKb(me);
    children = 0;
    for (qint64 pid : processTree(me))
        if (pid != me)
            children += vmRssKb(pid);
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
                        t0 ? double(m_shownNs - t0) / 1e6 : -1.0, self, children, self + children, int(m_polls < 300));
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
