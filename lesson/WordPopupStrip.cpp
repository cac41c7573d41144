// The bottom strip of the word pop-up: the counts line, "Новое слово" and "Закрыть", with spaced repetition "Не знаю" and "Знаю"; pressing it drags the window.
#include "lesson/WordPopupStrip.h"

#include "desktop/Fonts.h"

#include <QLabel>
#include <algorithm>
#include <QMouseEvent>
#include <QPushButton>

namespace lesson {

namespace {
constexpr int kHeight = 30;
constexpr int kCloseWidth = 65;
constexpr int kNextWidth = 95;
constexpr int kKnowWidth = 50;
constexpr int kDontKnowWidth = 62;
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
    // The answers of spaced repetition, shown only in that mode; the keys 1
    // and 2 in the pop-up are theirs too.
    m_dontKnow = new QPushButton(QStringLiteral("Не знаю"), this);
    m_know = new QPushButton(QStringLiteral("Знаю"), this);
    m_dontKnow->setToolTip(QStringLiteral("Не вспомнил: слово вернётся скоро (клавиша 2)"));
    m_know->setToolTip(QStringLiteral("Вспомнил: слово вернётся позже (клавиша 1)"));
    for (QPushButton *b : {m_dontKnow, m_know}) {
        b->setFont(desktop::msSansSerif(8));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        b->hide();
    }
    connect(m_close, &QPushButton::clicked, this, &WordPopupStrip::closeClicked);
    connect(m_next, &QPushButton::clicked, this, &WordPopupStrip::nextClicked);
    connect(m_know, &QPushButton::clicked, this, &WordPopupStrip::knowClicked);
    connect(m_dontKnow, &QPushButton::clicked, this, &WordPopupStrip::dontKnowClicked);
    resizeEvent(nullptr);
}

void WordPopupStrip::setAnswering(bool on)
{
    m_answering = on;
    m_know->setVisible(on);
    m_dontKnow->setVisible(on);
    if (m_counted)
        setCounts(m_count, m_rest);
    else
        resizeEvent(nullptr);
}

void WordPopupStrip::setAnswerable(bool on)
{
    m_know->setEnabled(on);
    m_dontKnow->setEnabled(on);
}

void WordPopupStrip::setCounts(long long count, long long rest)
{
    m_count = count;
    m_rest = rest;
    m_counted = true;
    if (m_answering) { // the words waiting today: due ones and the day's new ones
        m_counts->setText(QStringLiteral("Ждут: %1 из %2").arg(rest).arg(count));
        m_counts->setToolTip(
            QStringLiteral("Слов в словаре: %1; ждут повторения или новых на сегодня: %2").arg(count).arg(rest));
    } else {
        m_counts->setText(QStringLiteral("Всего слов: %1; осталось: %2").arg(count).arg(rest));
        m_counts->setToolTip(m_counts->text());
    }
    resizeEvent(nullptr);
}

void WordPopupStrip::resizeEvent(QResizeEvent *)
{
    m_close->setGeometry(width() - kCloseWidth, 0, kCloseWidth, kHeight);
    m_next->setGeometry(width() - kCloseWidth - kNextWidth, 0, kNextWidth, kHeight);
    const int knowLeft = width() - kCloseWidth - kNextWidth - kKnowWidth;
    m_know->setGeometry(knowLeft, 0, kKnowWidth, kHeight);
    m_dontKnow->setGeometry(knowLeft - kDontKnowWidth, 0, kDontKnowWidth, kHeight);
    m_counts->adjustSize();
    if (m_answering) // the counts line keeps to the room left of the answers
        m_counts->resize(std::min(m_counts->width(), std::max(0, m_dontKnow->x() - m_counts->x() - 2)),
                         m_counts->height());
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
