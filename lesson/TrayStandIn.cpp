// The stand-in for the tray icon on desktops without a notification area.
#include "lesson/TrayStandIn.h"

#include "platform/Fonts.h"
#include "platform/ProgramIcon.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace lesson {

TrayStandIn::TrayStandIn(QWidget *owner, QMenu *menu)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_menu(menu)
{
    setWindowTitle(QStringLiteral("Заучник"));
    setFont(platform::msSansSerif(8));
    setAttribute(Qt::WA_ShowWithoutActivating);

    iconButton = new QToolButton(this);
    iconButton->setIcon(platform::programIcon());
    iconButton->setIconSize(QSize(32, 32));
    iconButton->setAutoRaise(true);
    iconButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(iconButton, &QToolButton::clicked, this, &TrayStandIn::onIconClick);
    connect(iconButton, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_menu->popup(iconButton->mapToGlobal(p)); });

    auto make = [this](const QString &text, int index, bool bold) {
        auto *b = new QPushButton(text, this);
        b->setFont(platform::msSansSerif(8, bold));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, index] { emit onItem(index); });
        return b;
    };
    newWordButton = make(QStringLiteral("Показать новое слово"), 0, true);
    showProgramButton = make(QStringLiteral("Показать программу"), 2, false);
    exitButton = make(QStringLiteral("Выход"), 3, false);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(newWordButton);
    buttons->addWidget(showProgramButton);
    buttons->addWidget(exitButton);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(iconButton, 0, Qt::AlignTop);
    row->addLayout(buttons);
    hide();
}

void TrayStandIn::setTip(const QString &tip)
{
    setToolTip(tip);
    iconButton->setToolTip(tip);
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
    emit onItem(2);
}

} // namespace lesson
