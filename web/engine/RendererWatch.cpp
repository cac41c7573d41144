// A watch over the memory of the renderer that draws a page: past its limit the renderer is ended.
#include "web/engine/RendererWatch.h"

#include "web/Log.h"

#include <QFile>
#include <csignal>
#include <unistd.h>

namespace web::engine {

RendererWatch::RendererWatch(std::function<qint64()> pid, qint64 limitBytes, QObject *parent)
    : QObject(parent), m_pid(std::move(pid)), m_limit(limitBytes)
{
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &RendererWatch::look);
}

void RendererWatch::start()
{
    if (m_limit > 0 && !m_timer.isActive())
        m_timer.start();
}

void RendererWatch::stop() { m_timer.stop(); }

qint64 RendererWatch::residentBytes(qint64 pid)
{
    // statm: the sizes in pages, the resident set second.
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (pid <= 0 || !statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readLine(256).split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

void RendererWatch::look()
{
    const qint64 pid = m_pid();
    const qint64 resident = residentBytes(pid);
    if (resident <= m_limit)
        return;
    qCWarning(lcWeb) << "a page's renderer holds" << resident / (1024 * 1024) << "MB, more than its"
                     << m_limit / (1024 * 1024) << "MB: it is ended";
    ::kill(pid_t(pid), SIGKILL);
    emit ended(resident);
}

} // namespace web::engine
