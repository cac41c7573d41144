// "Вызов справки": a "Справка.chm" of the current folder, else the manual the program ships, in the browser or a window of the program's own.
#pragma once
#include "help/ManualWindow.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
namespace desktop {
class Dialogs;
class Opener;
}

namespace help {

class HelpOpener : public QObject {
    Q_OBJECT
public:
    // owner: the main window, over which a missing manual is told.
    // manual: the manual's first page (the program's shipped HTML file).
    HelpOpener(QWidget *owner, QString manual, desktop::Opener &opener, desktop::Dialogs &dialogs);
    ~HelpOpener() override;

    // The help file of the current folder, looked for by its bare name.
    static QString helpFile();
    // The program's window with the manual, once it has been needed.
    ManualWindow *manualWindow() const { return m_window; }

public slots:
    void openHelp();

private:
    QWidget *m_owner;
    QString m_manual;
    desktop::Opener &m_opener;
    desktop::Dialogs &m_dialogs;
    QPointer<ManualWindow> m_window;
};

} // namespace help
