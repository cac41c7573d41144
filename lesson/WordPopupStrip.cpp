// The bottom strip of the word pop-up: the counts line, "Новое слово" and "Закрыть"; pressing it drags the window.
#include "lesson/WordPopupStrip.h"

#include "platform/EventGate.h"
#include "platform/Fonts.h"
#include "platform/NamedValues.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace lesson {

using platform::wire;

namespace {
constexpr int kHeight = 30;
constexpr int kCloseWidth = 65;
constexpr int kNextWidth = 95;
} // namespace

WordPopupStrip::WordPopupStrip(QWidget *parent) : QWidget(parent)
{
    setFont(platform::msSansSerif(8));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setGeometry(0, 184, 424, kHeight);
    setFixedHeight(kHeight);

    countsLabel = new QLabel(QStringLiteral("Всего слов: ; осталось:"), this);
    countsLabel->setFont(platform::msSansSerif(10));
    countsLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    countsLabel->setGeometry(5, 7, 151, 20);
    countsLabel->adjustSize();
    countsLabel->installEventFilter(this);

    // Both sit at the right end: "Закрыть" at the edge, "Новое слово" beside it.
    closeButton = new QPushButton(QStringLiteral("Закрыть"), this);
    nextButton = new QPushButton(QStringLiteral("Новое слово"), this);
    for (QPushButton *b : {closeButton, nextButton}) {
        b->setFont(platform::msSansSerif(8));
        b->setAutoDefault(false);
    }
    wire(closeButton, &QPushButton::clicked, this, [this] { emit onCloseClick(); });
    wire(nextButton, &QPushButton::clicked, this, [this] { emit onNextClick(); });
    resizeEvent(nullptr);
}

void WordPopupStrip::doCounts()
{
    countsLabel->setText(QStringLiteral("Всего слов: %1; осталось: %2")
                             .arg(platform::NamedValues::text(QStringLiteral("dct_count")),
                                  platform::NamedValues::text(QStringLiteral("dct_rest"))));
    countsLabel->adjustSize();
}

void WordPopupStrip::resizeEvent(QResizeEvent *)
{
    closeButton->setGeometry(width() - kCloseWidth, 0, kCloseWidth, kHeight);
    nextButton->setGeometry(width() - kCloseWidth - kNextWidth, 0, kNextWidth, kHeight);
}

void WordPopupStrip::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        emit onDragStart();
    QWidget::mousePressEvent(e);
}

bool WordPopupStrip::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == countsLabel && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        emit onDragStart();
        return true; // not passed on to the strip as a second press
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace lesson
