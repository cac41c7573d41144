// The program's own window for its manual, for a desktop with no browser set.
#include "help/ManualWindow.h"

#include "desktop/ProgramIcon.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace help {

ManualWindow::ManualWindow(QWidget *owner, const QString &page)
    : QWidget(owner, Qt::Window), m_browser(new QTextBrowser(this)), m_page(page)
{
    setWindowTitle(QStringLiteral("Заучник — руководство"));
    setWindowIcon(desktop::programIcon());
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Links within the manual are followed here; addresses go to the desktop.
    m_browser->setOpenExternalLinks(true);
    m_browser->setAccessibleName(QStringLiteral("Руководство"));
    m_browser->setSource(QUrl::fromLocalFile(page));
    // Escape puts the window away; Alt+Left and Alt+Right go back and forth
    // between the places the links led to.
    auto *close = new QAction(this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
    auto *back = new QAction(this);
    back->setShortcut(QKeySequence::Back);
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    addAction(back);
    auto *forward = new QAction(this);
    forward->setShortcut(QKeySequence::Forward);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    addAction(forward);
    QSize size(760, 640);
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect free = s->availableGeometry();
        size = size.boundedTo(free.size() * 9 / 10);
        resize(size);
        move(free.center() - QPoint(size.width() / 2, size.height() / 2));
    } else {
        resize(size);
    }
}

void ManualWindow::showWindow()
{
    if (!isVisible())
        m_browser->setSource(QUrl::fromLocalFile(m_page));
    show();
    raise();
    activateWindow();
    m_browser->setFocus();
}

} // namespace help
