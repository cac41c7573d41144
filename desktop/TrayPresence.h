// The lesson's place on the desktop: the tray icon, or the stand-in window where there is no notification area.
#pragma once
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

class QAction;
class QMenu;
class QWidget;

namespace desktop {

class TrayStandIn;

class TrayPresence : public QObject {
    Q_OBJECT
public:
    // menu: the icon's context menu; its first commands are also the
    // stand-in's buttons. owner: the stand-in's owner window.
    TrayPresence(QWidget *owner, QMenu *menu, QAction *newWord, QAction *showProgram, QAction *exitProgram,
                 QObject *parent = nullptr);
    ~TrayPresence() override;

    // The icon: the program's own picture with the menu, hidden until shown.
    // It is made on first use: asking the desktop for its notification area
    // waits on the session bus, and the main window need not wait for that.
    QSystemTrayIcon *icon();
    // Made the first time it is needed; null before.
    TrayStandIn *standIn() const { return m_standIn; }
    // The icon or its stand-in is on the desktop.
    bool isShown() const;

public slots:
    // The icon with that tooltip, or the stand-in in the screen's corner
    // where the desktop has no notification area.
    void show(const QString &tip);
    void hide();
    // A new tooltip for whichever of them exists.
    void setTip(const QString &tip);

public:
    // A message from the icon, as the desktop shows notifications; false
    // where there is no icon on the desktop or it cannot show messages.
    bool tell(const QString &title, const QString &text);

signals:
    // A left click on the icon, or a click on the stand-in's icon.
    void iconClicked();
    // The pointer has come onto the icon: a click may well follow.
    void pointerEntered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_owner;
    QMenu *m_menu;
    QAction *m_newWord;
    QAction *m_showProgram;
    QAction *m_exit;
    QSystemTrayIcon *m_icon = nullptr;
    TrayStandIn *m_standIn = nullptr;
};

} // namespace desktop
