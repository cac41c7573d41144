// The page process: shows the word pages of a lesson for the program, which starts it and takes its window in.
#include "pages/PageServer.h"

#include <QApplication>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    // Should the program end without a word, this process goes with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Messages go out on stdout as it was given; anything a library prints
    // there from now on lands on stderr instead of in the messages.
    const int channel = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (channel < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 1;
    // The engine shares its textures with Qt's windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    pages::PageServer server(channel);
    return app.exec();
}
