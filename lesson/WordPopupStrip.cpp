// The bottom strip of the word pop-up: the counts line, "Новое слово" and "Закрыть"; pressing it drags the window.
#include "lesson/WordPopupStrip.h"

#include "desktop/Fonts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace lesson {

namespace {
constexpr int kHeight = 30;
constexpr int kCloseWidth = 65;
constexpr int kNextWidth = 95;
} // namespace

WordPopupStrip::WordPopupStrip(QWidget *parent) : QWidget(parent)
{
    setFont(desktop::msSansSerif(8));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setGeometry(0, 184, 424, kHeight);
    setFixedHeight(kHeight);

    m_counts = new QLabel(QStringLiteral("Всего слов: ; осталось:"), this);
    m_counts->setFont(desktop::msSansSerif(10));
    m_counts->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_counts->setGeometry(5, 7, 151, 20);
    m_counts->adjustSize();
    m_counts->installEventFilter(this);

    // Both sit at the right end: "Закрыть" at the edge, "Новое слово" beside
    // it. Tab reaches them; a click does not keep the keys on them.
    m_next = new QPushButton(QStringLiteral("Новое слово"), this);
    m_close = new QPushButton(QStringLiteral("Закрыть"), this);
    for (QPushButton *b : {m_next, m_close}) {
        b->setFont(desktop::msSansSerif(8));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }
    connect(m_close, &QPushButton::clicked, this, &WordPopupStrip::closeClicked);
    connect(m_next, &QPushButton::clicked, this, &WordPopupStrip::nextClicked);
    resizeEvent(nullptr);
}

void WordPopupStrip::setCounts(long long count, long long rest)
{
    m_counts->setText(QStringLiteral("Всего слов: %1; осталось: %2").arg(count).arg(rest));
    m_counts->adjustSize();
}

void WordPopupStrip::resizeEvent(QResizeEvent *)
{
    m_close->setGeometry(width() - kCloseWidth, 0, kCloseWidth, kHeight);
    m_next->setGeometry(width() - kCloseWidth - kNextWidth, 0, kNextWidth, kHeight);
}

void WordPopupStrip::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        emit dragStarted();
    QWidget::mousePressEvent(e);
}

bool WordPopupStrip::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_counts && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        emit dragStarted();
        return true; // not passed on to the strip as a second press
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace lesson
