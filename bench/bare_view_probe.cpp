// The yardsticks of a waiting lesson: a bare Qt window with a tray icon, and a bare web view showing a word.
#include "process_tree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWebEngineView>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <utility>

// "--tray": a window of the main window's size and an icon in the notification
// area. "--view": a web view of the pop-up's size, timed from its creation to
// its first page loaded. Each prints its figures, 2 s after it is ready.
int main(int argc, char **argv)
{
    const bool view = argc > 1 && std::strcmp(argv[1], "--view") == 0;
    if (view)
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    auto report = [](double ms) {
        QTimer::singleShot(2000, [ms] {
            int processes = 0;
            const long long pss = probe::treePssKb(&processes);
            std::printf("first_page_ms=%.1f pss_kb=%lld processes=%d\n", ms, pss, processes);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    };
    if (!view) {
        QWidget w;
        w.setFixedSize(504, 185);
        w.show();
        QPixmap pic(22, 22);
        pic.fill(Qt::darkBlue);
        QSystemTrayIcon tray{QIcon(pic)};
        tray.show();
        report(-1);
        return app.exec();
    }
    QElapsedTimer t;
    t.start();
    auto *v = new QWebEngineView;
    v->resize(424, 184);
    bool done = false;
    QObject::connect(v, &QWebEngineView::loadFinished, [&](bool) {
        if (!std::exchange(done, true))
            report(double(t.nsecsElapsed()) / 1e6);
    });
    v->setHtml(QStringLiteral("<div style='text-align:center'><b>apple</b><br>яблоко</div>"));
    v->show();
    const int rc = app.exec();
    delete v;
    return rc;
}
