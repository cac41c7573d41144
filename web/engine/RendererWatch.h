// A watch over the memory of the renderer that draws a page: past its limit the renderer is ended.
#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

namespace web::engine {

// A page may take as much memory as its scripts ask for, until the system
// has none left. While the page is on screen, this looks at its renderer
// about once a second and ends it past the limit; out of sight it costs
// nothing (no timer runs).
class RendererWatch : public QObject {
    Q_OBJECT
public:
    // pid: asked at each look, the renderer's process id (0 while none runs).
    RendererWatch(std::function<qint64()> pid, qint64 limitBytes, QObject *parent = nullptr);

    // While a page is shown.
    void start();
    void stop();
    bool watching() const { return m_timer.isActive(); }
    qint64 limit() const { return m_limit; }

    // What a process holds in memory (its resident set), 0 when it cannot be read.
    static qint64 residentBytes(qint64 pid);

signals:
    // The renderer went past the limit, holding that much, and was ended.
    void ended(qint64 residentBytes);

private:
    static constexpr int kIntervalMs = 1000;
    void look();

    std::function<qint64()> m_pid;
    qint64 m_limit;
    QTimer m_timer;
};

} // namespace web::engine
