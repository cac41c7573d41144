// The stand-in for the tray icon on desktops without a notification area.
#include "desktop/TrayStandIn.h"

#include "desktop/Fonts.h"
#include "desktop/ProgramIcon.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace desktop {

TrayStandIn::TrayStandIn(QWidget *owner, QMenu *menu, QAction *newWord, QAction *showProgram, QAction *exitProgram)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_menu(menu),
      m_showProgramAction(showProgram)
{
    setWindowTitle(QStringLiteral("Заучник"));
    setFont(msSansSerif(8));
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_icon = new QToolButton(this);
    m_icon->setIcon(programIcon());
    m_icon->setIconSize(QSize(32, 32));
    m_icon->setAutoRaise(true);
    m_icon->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_icon, &QToolButton::clicked, this, &TrayStandIn::iconClicked);
    connect(m_icon, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_menu->popup(m_icon->mapToGlobal(p)); });

    auto make = [this](QAction *action, bool bold) {
        auto *b = new QPushButton(action->text(), this);
        b->setFont(msSansSerif(8, bold));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        return b;
    };
    m_newWord = make(newWord, true);
    m_showProgram = make(showProgram, false);
    m_exit = make(exitProgram, false);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(m_newWord);
    buttons->addWidget(m_showProgram);
    buttons->addWidget(m_exit);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addLayout(buttons);
    hide();
}

void TrayStandIn::setTip(const QString &tip)
{
    setToolTip(tip);
    m_icon->setToolTip(tip);
    setWindowTitle(tip.isEmpty() ? QStringLiteral("Заучник") : tip);
}

void TrayStandIn::showInCorner()
{
    adjustSize();
    setFixedSize(size());
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        // Room for the window manager's frame, which is not known before the first show.
        move(a.right() - width() - 16, a.bottom() - height() - 40);
    }
    show();
    raise();
}

void TrayStandIn::closeEvent(QCloseEvent *e)
{
    // Closing the stand-in gives the program back, like "Показать программу".
    e->ignore();
    m_showProgramAction->trigger();
}

} // namespace desktop
