// The page process: shows the pages of one of the program's views, which starts it and takes its window in.
#include "desktop/Translations.h"
#include "web/pages/PageServer.h"

#include <QApplication>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

QtMessageHandler g_nextHandler = nullptr;

// Qt says at start that it found no OpenGL, which is what this process
// asked for; everything else goes on to stderr.
void withoutOpenGlNote(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("QXcbIntegration: Cannot create platform OpenGL context")))
        return;
    g_nextHandler(type, context, text);
}

} // namespace

int main(int argc, char **argv)
{
    // Should the program end without a word, this process goes with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Messages go out on stdout as it was given; anything a library prints
    // there from now on lands on stderr instead of in the messages.
    const int channel = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (channel < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 1;
    // These pages need no graphics card: drawn in software, the process
    // starts sooner and holds less (no OpenGL set-up in Qt or in the engine).
    // What the user's environment says holds.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    g_nextHandler = qInstallMessageHandler(withoutOpenGlNote);
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("-gpu"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-gpu").trimmed());
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // The page's menus speak Russian, as the program does.
    desktop::installRussianTranslations();
    // The view's kind, as the program's view was made: pages from the
    // network, a profile of its own whose downloads the program decides, the
    // program's menu in place of the engine's, and the program's keys.
    web::ViewOptions options;
    const QStringList args = app.arguments();
    options.remote = args.contains(QLatin1String("--remote"));
    options.ownProfile = args.contains(QLatin1String("--own-profile"));
    if (args.contains(QLatin1String("--own-menu")))
        options.onContextMenu = [](const QPoint &) {}; // the server passes it on
    // The program's keys, each as QKeyCombination::toCombined(), split by commas.
    for (const QString &arg : args)
        if (arg.startsWith(QLatin1String("--owner-keys="))) {
            for (const QString &k : arg.mid(13).split(u',', Qt::SkipEmptyParts))
                options.ownerKeys << QKeyCombination::fromCombined(k.toInt());
            options.onOwnerKey = [](QKeyCombination) {}; // the server passes them on
        }
    web::pages::PageServer server(channel, options);
    return app.exec();
}
