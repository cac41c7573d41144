// The stand-in for the tray icon on desktops without a notification area.
#pragma once
#include <QWidget>

class QAction;
class QMenu;
class QPushButton;
class QToolButton;

namespace desktop {

// A small window that stays above the others during a lesson and offers
// what the icon offers: a click on the icon brings the next word, a right
// click opens the tray menu, and the menu's commands are buttons of their own.
// Closing it is the same as "Показать программу", so the lesson never goes
// out of reach.
class TrayStandIn : public QWidget {
    Q_OBJECT
public:
    // The menu pops up on a right click of the icon; the buttons trigger the
    // menu's own actions.
    TrayStandIn(QWidget *owner, QMenu *menu, QAction *newWord, QAction *showProgram, QAction *exitProgram);

    void setTip(const QString &tip);
    // Shows it in the bottom right corner of the screen, where the icon would be.
    void showInCorner();

    QToolButton *iconButton() const { return m_icon; }
    QPushButton *newWordButton() const { return m_newWord; }
    QPushButton *showProgramButton() const { return m_showProgram; }
    QPushButton *exitButton() const { return m_exit; }

signals:
    void iconClicked();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    QMenu *m_menu;
    QAction *m_showProgramAction;
    QToolButton *m_icon;
    QPushButton *m_newWord;
    QPushButton *m_showProgram;
    QPushButton *m_exit;
};

} // namespace desktop
