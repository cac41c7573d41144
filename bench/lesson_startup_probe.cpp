// The program's start-up as app/main.cpp does it, timed to the main window's first paint; with "--engine" the web engine is started in the program at once too, with "--bare" only a plain window is shown (from the same binary).
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ProgramFolders.h"
#include "app/ProgramRun.h"
#include "bench/lesson_startup.h"
#include "desktop/Fonts.h"
#include "desktop/ProgramIcon.h"
#include "desktop/SystemServices.h"
#include "web/HtmlView.h"

#include <QApplication>
#include <QIcon>
#include <cstring>

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(zauchnik);
    const bool engine = argc > 1 && std::strcmp(argv[1], "--engine") == 0;
    const bool bare = argc > 1 && std::strcmp(argv[1], "--bare") == 0;
    if (!bare)
        desktop::readFontConfigurationInBackground();
    QApplication app(argc, argv);
    if (bare) {
        QWidget w;
        w.setFixedSize(504, 185);
        probe::Watch watch(&w, [] { return true; });
        QTimer::singleShot(1, &w, [&] { w.show(); });
        return app.exec();
    }
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("Заучник"));
    app.setWindowIcon(desktop::programIcon());
    desktop::installFontSubstitutes();

    const desktop::SystemServices system;
    const app::ProgramFolders folders(app::ProgramFolders::executableFolder());
    app::ProgramSetup setup;
    setup.webModule = QStringLiteral(ZAUCH_WEB_MODULE);
    auto *program = new app::Program(system.services(), folders, setup);
    app::MainWindow *form = &program->mainWindow();
    bool blankLoaded = !engine;
    // The web engine started in the program itself, out of sight, as the
    // online window starts it.
    web::HtmlView engineView(nullptr, program->pageEngine());
    if (engine) {
        QObject::connect(&engineView, &web::HtmlView::loaded, [&] { blankLoaded = true; });
        engineView.ensureView();
    }
    probe::Watch watch(form, [&] { return blankLoaded; });
    app::ProgramRun::begin();
    const int rc = app.exec();
    delete program;
    return rc;
}
