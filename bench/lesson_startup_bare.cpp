// A bare Qt window of the main window's size: the yardstick for the program's start-up time and memory.
#include "lesson_startup.h"
#include "process_tree.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {

// "--controls": the same window with the main window's kinds of controls and
// its font, and nothing behind them: what any Qt program pays for such a window.
void addControls(QWidget &w)
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    w.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    auto *label = new QLabel(QStringLiteral("Словарь:"), &w);
    label->move(5, 10);
    label->adjustSize();
    (new QLineEdit(QStringLiteral("/home/user/Словари/Английский.txt"), &w))->setGeometry(55, 5, 419, 20);
    const char *buttons[] = {"...", "Запуск", "Редактор", "Словари", "Справка"};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(buttons[i]), &w);
        b->setGeometry(i == 0 ? 475 : 425, i == 0 ? 5 : 15 + 25 * i, i == 0 ? 20 : 70, 20);
    }
    auto *time = new QGroupBox(QStringLiteral("Настройки времени"), &w);
    time->setGeometry(5, 35, 225, 140);
    for (int i = 0; i < 3; ++i)
        (new QRadioButton(QStringLiteral("Интервал %1").arg(i), time))->setGeometry(10, 15 + 25 * i, 120, 20);
    auto *display = new QGroupBox(QStringLiteral("Настройки показа"), &w);
    display->setGeometry(240, 35, 175, 140);
    for (int i = 0; i < 5; ++i)
        (new QCheckBox(QStringLiteral("Скрывать перевод %1").arg(i), display))->setGeometry(10, 15 + 25 * i, 150, 20);
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    // "--shared-gl": the OpenGL context shared by all windows, made at start as it is in any program that links the web engine.
    if (mode == "--shared-gl")
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Заучник"));
    w.setFixedSize(504, 185);
    if (mode == "--controls")
        addControls(w);
    // "--tray": the window and an icon in the notification area, and the
    // memory they hold (proportional set size) 2 s after.
    if (mode == "--tray") {
        w.show();
        QPixmap pic(22, 22);
        pic.fill(Qt::darkBlue);
        QSystemTrayIcon tray{QIcon(pic)};
        tray.show();
        QTimer::singleShot(2000, [] {
            std::printf("pss_kb=%lld\n", probe::treePssKb());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        return app.exec();
    }
    probe::Watch watch(&w, [] { return true; });
    QTimer::singleShot(1, &w, [&] { w.show(); });
    return app.exec();
}
