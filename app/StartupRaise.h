// The start-up element: once the event loop runs, brings the main window to the front.
#pragma once
#include <QObject>

class QTimer;
class QWidget;

namespace app {

class StartupRaise : public QObject {
    Q_OBJECT
public:
    explicit StartupRaise(QWidget *mainWindow);

private:
    void revealMainWindow();
    QWidget *m_main;
    QTimer *m_timer;
};

} // namespace app
