// The advertising window "Реклама", and the help menu's about box.
#include "help/AdvertWindow.h"

#include "desktop/Dialogs.h"
#include "desktop/Fonts.h"
#include "desktop/Opener.h"
#include "desktop/ProgramIcon.h"
#include "help/AboutText.h"
#include "help/AdvertPageOpener.h"
#include "help/DeveloperSite.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace help {

namespace {

// The window's outer size; the client area is what the frame leaves of it.
constexpr int kOuterWidth = 400;
constexpr int kOuterHeight = 135;
constexpr int kClientWidth = 394;
constexpr int kClientHeight = 110;

QPushButton *button(QWidget *parent, const QString &text, int x, int y, int w, int h)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(x, y, w, h);
    b->setAutoDefault(false);
    return b;
}

} // namespace

AdvertWindow::AdvertWindow(QWidget *owner, const DeveloperSite &site, desktop::Opener &opener,
                           desktop::Dialogs &dialogs, files::Random &random)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      m_owner(owner), m_site(site), m_opener(opener), m_dialogs(dialogs)
{
    setWindowTitle(QStringLiteral("Реклама"));
    setWindowIcon(desktop::programIcon());
    setFont(desktop::msSansSerif(8));
    setFixedSize(kClientWidth, kClientHeight);
    move(35, 105);
    // Centred on the primary screen once, at creation; nothing is stored.
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move((g.width() - kOuterWidth) / 2, (g.height() - kOuterHeight) / 2);
    }
    hide();

    m_heading = new QLabel(QStringLiteral("Спасибо, что зашли!"), this);
    m_heading->setFont(desktop::msSansSerif(8, true));
    m_heading->move(5, 5);
    m_heading->adjustSize();
    m_explanation = new QLabel(QStringLiteral("Просмотр рекламы помогает авторам программы и позволяет программе "
                                              "развиваться, оставаясь бесплатной.\n"
                                              "Просматривать рекламу вы можете на сайте программы или из этого окна."),
                               this);
    m_explanation->setGeometry(6, 25, 384, 56);
    m_explanation->setWordWrap(true);
    m_explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_siteButton = button(this, QStringLiteral("Зайти на сайт и посмотреть рекламу"), 5, 85, 205, 20);
    m_advertButton = button(this, QStringLiteral("Открыть рекламу в новом окне"), 215, 85, 175, 20);
    m_advertOpener = new AdvertPageOpener(site, opener, random, this);

    // The browser's answer does not matter: nothing is reported.
    connect(m_siteButton, &QPushButton::clicked, this, [this] {
        m_opener.open(m_site.address()); // the browser's answer does not matter
    });
    connect(m_advertButton, &QPushButton::clicked, m_advertOpener, &AdvertPageOpener::openAdvert);
}

void AdvertWindow::showAbout()
{
    m_dialogs.tell(aboutText(m_site), QStringLiteral("О программе"), desktop::MsgIcon::Information, m_owner);
}

void AdvertWindow::showWindow()
{
    show();
    raise();
    activateWindow();
}

} // namespace help
