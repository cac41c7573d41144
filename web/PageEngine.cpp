// Where every page view of the program gets the web engine: the web module, loaded on first use, and the page process's program beside it.
#include "web/PageEngine.h"

#include "web/EngineSwitches.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOpenGLContext>

// Qt's context that all OpenGL contexts share; the web engine needs one.
QOpenGLContext *qt_gl_global_share_context();
void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace web {

namespace {

constexpr char kProgramName[] = "zauchnik-pages";

// The web engine renders through OpenGL and shares textures with Qt's
// windows, through the context Qt shares between all of them. Qt makes that
// context at start when the engine is linked; loaded later, it is made here,
// before the engine's libraries come in and look for it.
void ensureSharedContext()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || qt_gl_global_share_context())
        return;
    auto *ctx = new QOpenGLContext;
    ctx->setFormat(QSurfaceFormat::defaultFormat());
    if (!ctx->create()) {
        delete ctx; // the engine then draws without OpenGL
        return;
    }
    qt_gl_set_global_share_context(ctx);
}

} // namespace

PageEngine::PageEngine(QString modulePath, QString pageProgram, int idleReleaseMs, QObject *parent)
    : QObject(parent), m_module(std::move(modulePath)), m_pageProgram(std::move(pageProgram)),
      m_idleReleaseMs(idleReleaseMs)
{
    // It lives beside the web module, which it uses.
    if (m_pageProgram.isEmpty())
        m_pageProgram = QFileInfo(m_module.path()).absolutePath() + u'/' + QLatin1String(kProgramName);
}

Module *PageEngine::module()
{
    if (!m_contextPrepared) { // before the engine's libraries come in
        m_contextPrepared = true;
        ensureSharedContext();
        // The pages drawn here may be words as well as the online page,
        // which needs the network: WebRTC is kept off UDP, and the word page
        // itself hides it from its scripts (WordPage).
        EngineSwitches::apply(EngineSwitches::forEveryPage(EngineSwitches::current()));
        // With a screen reader listening, the pages' text is there for it too.
        if (QAccessible::isActive() && !qEnvironmentVariableIsSet(EngineSwitches::kAccessibilityVariable))
            qputenv(EngineSwitches::kAccessibilityVariable, "1");
    }
    QString error;
    Module *m = m_module.module<Module>(kEntryPoint, &error);
    if (!m && !m_told) {
        m_told = true;
        emit unavailable(error);
    }
    return m;
}

bool PageEngine::pageProcessAvailable() const
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && QFileInfo(m_pageProgram).isExecutable();
}

} // namespace web
