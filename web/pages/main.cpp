// The page process: shows the pages of one of the program's views, which starts it and takes its window in.
#include "desktop/Translations.h"
#include "web/EngineSwitches.h"
#include "web/Log.h"
#include "web/pages/OfflineNamespace.h"
#include "web/pages/PageServer.h"

#include <QApplication>
#include <algorithm>
#include <csignal>
#include <cstring>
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
    QByteArray flags = web::EngineSwitches::current();
    if (!flags.contains("-gpu"))
        flags += " --disable-gpu";
    // A process of word pages reaches no network at all: in a network of
    // its own where the system allows one, and through the engine's switches
    // everywhere. That of the online page reaches the network, with no
    // WebRTC over UDP.
    const bool words = std::none_of(argv + 1, argv + argc, [](const char *a) { return !std::strcmp(a, "--remote"); });
    if (words && !web::pages::OfflineNamespace::enter())
        qCInfo(lcWeb)
            << "the word pages' process has no network of its own here; the engine's switches keep it off the network";
    web::EngineSwitches::apply(words ? web::EngineSwitches::forWordPages(flags)
                                     : web::EngineSwitches::forEveryPage(flags));
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // The page's menus speak Russian, as the program does.
    desktop::installRussianTranslations();
    // The view's kind, as the program's view was made: pages from the
    // network, a profile of its own whose downloads the program decides, the
    // program's menu in place of the engine's, and its renderers' memory.
    web::ViewOptions options;
    const QStringList args = app.arguments();
    options.remote = args.contains(QLatin1String("--remote"));
    options.ownProfile = args.contains(QLatin1String("--own-profile"));
    if (args.contains(QLatin1String("--own-menu")))
        options.onContextMenu = [](const QPoint &) {}; // the server passes it on
    for (const QString &a : args) {
        if (a.startsWith(QLatin1String("--memory-limit=")))
            options.rendererMemoryLimit = a.mid(15).toLongLong();
    }
    web::pages::PageServer server(channel, options);
    return app.exec();
}
