// A bare Qt window of the main window's size: the yardstick for the program's start-up time and memory.
#include "lesson_startup.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    // "--shared-gl": the OpenGL context shared by all windows, made at start as it is in any program that links the web engine.
    if (argc > 1 && QByteArray(argv[1]) == "--shared-gl")
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Заучник"));
    w.setFixedSize(504, 185);
    probe::Watch watch(&w, [] { return true; });
    QTimer::singleShot(1, &w, [&] { w.show(); });
    return app.exec();
}
