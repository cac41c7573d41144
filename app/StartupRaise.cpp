// The start-up element: once the event loop runs, brings the main window to the front.
#include "app/StartupRaise.h"

#include <QTimer>
#include <QWidget>

namespace app {

StartupRaise::StartupRaise(QWidget *mainWindow) : QObject(mainWindow), m_main(mainWindow)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, &StartupRaise::revealMainWindow);
    m_timer->start();
}

void StartupRaise::revealMainWindow()
{
    // Runs once.
    m_timer->stop();
    m_timer->deleteLater();
    m_main->show();
    m_main->raise();
    m_main->activateWindow();
    m_main->setAcceptDrops(true);
}

} // namespace app
