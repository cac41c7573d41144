// The pop-up window that shows one word of a lesson.
#include "lesson/WordPopup.h"

#include "lesson/WordPopupStrip.h"
#include "platform/EventGate.h"
#include "platform/Fonts.h"
#include "platform/HtmlView.h"
#include "platform/Persistence.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

namespace lesson {

using platform::wire;

static const QString kPersist = QStringLiteral("left=wLeft\r\ntop=wTop\r\nwidth=wWidth\r\nheight=wHeight");

WordPopup::WordPopup(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("popup"));
    setFont(platform::msSansSerif(8));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setMouseTracking(true);
    setMinimumSize(2 * kBorder + 170, 2 * kBorder + 40);

    view = new platform::HtmlView(this);
    strip = new WordPopupStrip(this);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    lay->setSpacing(0);
    lay->addWidget(view, 1);
    lay->addWidget(strip, 0);

    setGeometry(35, 105, 430, 220);
    hide();
    platform::loadPersistence(this, kPersist, QStringLiteral("Форма"));

    wire(strip, &WordPopupStrip::onCloseClick, this, [this] { doClose(); });
    wire(strip, &WordPopupStrip::onNextClick, this, [this] { emit onNextWord(); });
    wire(strip, &WordPopupStrip::onDragStart, this, [this] { startMove(); });
}

WordPopup::~WordPopup()
{
    platform::savePersistence(this, kPersist, QStringLiteral("Форма"));
}

void WordPopup::doShowWord(const QByteArray &html, const QByteArray &charset, const QString &folder)
{
    // 1. The fragment becomes the whole page; 2. the counts; 3. to the front.
    view->setDocument(html, charset, folder);
    strip->doCounts();
    show();
    raise();
    activateWindow();
}

void WordPopup::doClose()
{
    hide();
    emit onClosed();
}

void WordPopup::closeEvent(QCloseEvent *e)
{
    // Alt+F4 and the like only hide the window, and tell nobody.
    e->accept();
}

void WordPopup::startMove()
{
    if (QWindow *w = windowHandle())
        w->startSystemMove();
}

Qt::Edges WordPopup::edgesAt(const QPoint &p) const
{
    Qt::Edges edges;
    const int grip = kBorder + 2; // corners are easier to catch a little inside
    if (p.x() < kBorder)
        edges |= Qt::LeftEdge;
    if (p.x() >= width() - kBorder)
        edges |= Qt::RightEdge;
    if (p.y() < kBorder)
        edges |= Qt::TopEdge;
    if (p.y() >= height() - kBorder)
        edges |= Qt::BottomEdge;
    if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
        if (p.y() < grip)
            edges |= Qt::TopEdge;
        else if (p.y() >= height() - grip)
            edges |= Qt::BottomEdge;
    } else if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
        if (p.x() < grip)
            edges |= Qt::LeftEdge;
        else if (p.x() >= width() - grip)
            edges |= Qt::RightEdge;
    }
    return edges;
}

void WordPopup::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    const Qt::Edges edges = edgesAt(e->position().toPoint());
    QWindow *w = windowHandle();
    if (edges && w)
        w->startSystemResize(edges);
    else
        startMove(); // any other free part of the window drags it
}

void WordPopup::mouseMoveEvent(QMouseEvent *e)
{
    const Qt::Edges edges = edgesAt(e->position().toPoint());
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        shape = Qt::SizeFDiagCursor;
    else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        shape = Qt::SizeBDiagCursor;
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        shape = Qt::SizeHorCursor;
    else if (edges & (Qt::TopEdge | Qt::BottomEdge))
        shape = Qt::SizeVerCursor;
    setCursor(shape);
    QWidget::mouseMoveEvent(e);
}

void WordPopup::paintEvent(QPaintEvent *)
{
    // The sizeable border, drawn as a raised frame.
    QPainter p(this);
    const QRect r = rect();
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Shadow));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace lesson
