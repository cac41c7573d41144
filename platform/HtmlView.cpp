// An HTML view that shows a whole document given as bytes with their charset, and runs its scripts.
#include "platform/HtmlView.h"

#include "platform/ProgramFolders.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibrary>
#include <QOpenGLContext>
#include <QVBoxLayout>
#include <cstdio>

// Qt's context that all OpenGL contexts share; the web engine needs one.
QOpenGLContext *qt_gl_global_share_context();
void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace platform {

namespace {

QString &modulePath()
{
    static QString path;
    return path;
}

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

void HtmlView::setModulePath(const QString &path) { modulePath() = path; }

web::Module *HtmlView::module(QString *error)
{
    static web::Module *loaded = nullptr;
    static QString failure;
    if (!loaded && failure.isEmpty()) {
        const QString path = modulePath().isEmpty() ? ProgramFolders::webModulePath() : modulePath();
        ensureSharedContext();
        static QLibrary lib; // never unloaded: the engine's threads live to the end
        lib.setFileName(path);
        auto entry = reinterpret_cast<web::EntryPoint>(lib.resolve(web::kEntryPoint));
        if (entry)
            loaded = entry();
        if (!loaded)
            failure = lib.errorString().isEmpty() ? path : lib.errorString();
    }
    if (!loaded && error)
        *error = failure;
    return loaded;
}

HtmlView::HtmlView(QWidget *parent, web::ViewOptions options) : QWidget(parent), m_options(std::move(options))
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
}

HtmlView::~HtmlView() = default;

QWidget *HtmlView::view() const { return m_host ? m_view->webView() : nullptr; }

QWidget *HtmlView::ensureView()
{
    if (m_host)
        return m_view->webView();
    QString error;
    web::Module *m = module(&error);
    if (!m) {
        static bool told = false;
        if (!told) {
            told = true;
            std::fprintf(stderr, "zauchnik: the web module cannot be loaded: %s\n", qPrintable(error));
            tell(QStringLiteral("Не удалось загрузить модуль показа страниц, слова и страницы не будут "
                                       "видны.\n") + error,
                        QStringLiteral("Заучник"), MsgIcon::Error);
        }
        return nullptr;
    }
    m_view = m->createView(this, m_options);
    m_host = m_view->widget();
    m_view->setLoadFinished([this](bool ok) { emit loaded(ok); });
    layout()->addWidget(m_host);
    return m_view->webView();
}

QUrl HtmlView::documentUrl() const { return m_host ? m_view->documentUrl() : QUrl(); }

void HtmlView::setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &place)
{
    if (ensureView())
        m_view->setDocument(bytes, charset, place);
}

} // namespace platform
