// The yardstick of a word's page: a bare web view of the pop-up's size, timed from its creation to its first page loaded.
#include "process_tree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWebEngineView>
#include <QWidget>
#include <cstdio>
#include <utility>

// Prints the time to the first page and the memory of the process and its
// helpers (proportional set size) 2 s after.
int main(int argc, char **argv)
{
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
