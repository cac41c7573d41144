// The stand-in for the tray icon on desktops without a notification area.
#pragma once
#include <QWidget>

class QMenu;
class QPushButton;
class QToolButton;

namespace lesson {

// A small window that stays above the others during a lesson and offers
// what the icon offers: a click on the icon brings the next word, a right
// click opens the tray menu, and the menu's commands are buttons of their own.
// Closing it is the same as "Показать программу", so the lesson never goes
// out of reach.
class TrayStandIn : public QWidget {
    Q_OBJECT
public:
    TrayStandIn(QWidget *owner, QMenu *menu);

    void setTip(const QString &tip);
    // Shows it in the bottom right corner of the screen, where the icon would be.
    void showInCorner();

    QToolButton *iconButton = nullptr;
    QPushButton *newWordButton = nullptr;
    QPushButton *showProgramButton = nullptr;
    QPushButton *exitButton = nullptr;

signals:
    // The menu's item index, as the tray menu gives it.
    void onItem(int index);
    void onIconClick();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    QMenu *m_menu;
};

} // namespace lesson
