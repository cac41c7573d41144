// The start-up element: once the event loop runs, brings the main window to the front.
#pragma once
#include <QObject>

class QTimer;
class QWidget;

class ThiInlineCode_E4070C : public QObject {
    Q_OBJECT
public:
    explicit ThiInlineCode_E4070C(QWidget *mainWindow);

private:
    void revealMainWindow();
    QWidget *m_main;
    QTimer *m_timer;
};
