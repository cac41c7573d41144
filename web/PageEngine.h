// Where every page view of the program gets the web engine: the web module, loaded on first use, and the page process's program beside it.
#pragma once
#include "files/ModuleLoader.h"
#include "web/WebModule.h"

#include <QObject>
#include <QString>

namespace web {

// One for the whole program: the module is loaded once, and a module that
// cannot be loaded is reported once, however many views ask for it.
class PageEngine : public QObject {
    Q_OBJECT
public:
    // How long a page process outlives its view's last moment on screen.
    static constexpr int kIdleReleaseMs = 45000;

    // modulePath: zauchnik-web.so; pageProgram: zauchnik-pages (empty: the
    // one beside the module).
    explicit PageEngine(QString modulePath, QString pageProgram = {}, int idleReleaseMs = kIdleReleaseMs,
                        QObject *parent = nullptr);

    const QString &modulePath() const { return m_module.path(); }
    const QString &pageProgram() const { return m_pageProgram; }
    int idleReleaseMs() const { return m_idleReleaseMs; }
    // Views ask for it each time a page process may go.
    void setIdleReleaseMs(int ms) { m_idleReleaseMs = ms; }

    // Loads the web module once; null when it cannot be (unavailable() then
    // says why, the first time).
    Module *module();
    // True when pages can be shown by a process of their own: an X11
    // desktop (a window of another process can be taken in only there) and
    // the page program found.
    bool pageProcessAvailable() const;

signals:
    // The web module could not be loaded: words and pages will not be seen. Once.
    void unavailable(const QString &reason);

private:
    files::ModuleLoader m_module;
    QString m_pageProgram;
    int m_idleReleaseMs;
    bool m_told = false;
    bool m_contextPrepared = false;
};

} // namespace web
