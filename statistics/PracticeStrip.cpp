// The days practised as a strip of squares, a column a week, darker for more words that day.
#include "statistics/PracticeStrip.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace statistics {

namespace {

constexpr int kCell = 11;
constexpr int kGap = 2;
const QColor kShades[] = {QColor(0xeb, 0xed, 0xf0), QColor(0x9b, 0xe9, 0xa8), QColor(0x40, 0xc4, 0x63),
                          QColor(0x30, 0xa1, 0x4e), QColor(0x21, 0x6e, 0x39)};

} // namespace

PracticeStrip::PracticeStrip(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Дни занятий за %1 недель").arg(kWeeks));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus); // a screen reader reaches it and reads its description
    setDays({}, QDate::currentDate());
}

void PracticeStrip::setDays(const std::map<QDate, long long> &shown, QDate today)
{
    m_shown = shown;
    m_today = today;
    m_first = today.addDays(-(today.dayOfWeek() - 1) - 7 * (kWeeks - 1));
    m_most = 0;
    for (auto it = m_shown.lower_bound(m_first); it != m_shown.end() && it->first <= m_today; ++it)
        m_most = std::max(m_most, it->second);
    int streak = 0;
    for (QDate d = m_today; shadeOf(d) > 0; d = d.addDays(-1))
        ++streak;
    const int days = int(m_first.daysTo(m_today)) + 1;
    setAccessibleDescription(
        QStringLiteral("С %1 по %2 занятия были в %3 из %4 дней; подряд по сегодня — %5.")
            .arg(m_first.toString(QStringLiteral("dd.MM.yyyy")), m_today.toString(QStringLiteral("dd.MM.yyyy")))
            .arg(daysPractised())
            .arg(days)
            .arg(streak));
    update();
}

int PracticeStrip::daysPractised() const
{
    int n = 0;
    for (auto it = m_shown.lower_bound(m_first); it != m_shown.end() && it->first <= m_today; ++it)
        n += it->second > 0;
    return n;
}

int PracticeStrip::shadeOf(QDate day) const
{
    if (!day.isValid() || day < m_first || day > m_today)
        return -1;
    const auto it = m_shown.find(day);
    if (it == m_shown.end() || it->second <= 0 || m_most <= 0)
        return 0;
    // Quarters of the busiest day: 1 up to a quarter, 4 above three quarters.
    return int(std::min<long long>(4, 1 + (it->second - 1) * 4 / m_most));
}

QSize PracticeStrip::sizeHint() const { return {kWeeks * (kCell + kGap) - kGap, 7 * (kCell + kGap) - kGap}; }

QRect PracticeStrip::cellOf(QDate day) const
{
    const qint64 index = m_first.daysTo(day);
    return {int(index / 7) * (kCell + kGap), int(index % 7) * (kCell + kGap), kCell, kCell};
}

QDate PracticeStrip::dayAt(QPoint p) const
{
    if (p.x() < 0 || p.y() < 0)
        return {};
    const int column = p.x() / (kCell + kGap), row = p.y() / (kCell + kGap);
    if (column >= kWeeks || row >= 7 || p.x() % (kCell + kGap) >= kCell || p.y() % (kCell + kGap) >= kCell)
        return {};
    const QDate day = m_first.addDays(column * 7 + row);
    return day <= m_today ? day : QDate();
}

void PracticeStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (QDate d = m_first; d <= m_today; d = d.addDays(1))
        painter.fillRect(cellOf(d), kShades[shadeOf(d)]);
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 1));
        painter.drawRect(cellOf(m_today).adjusted(0, 0, -1, -1));
    }
}

bool PracticeStrip::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(e);
        const QDate day = dayAt(help->pos());
        if (!day.isValid()) {
            QToolTip::hideText();
            e->ignore();
            return true;
        }
        const auto it = m_shown.find(day);
        const long long words = it == m_shown.end() ? 0 : it->second;
        QToolTip::showText(help->globalPos(),
                           QStringLiteral("%1: показано слов — %2").arg(day.toString(QStringLiteral("dd.MM.yyyy"))).arg(words),
                           this, cellOf(day));
        return true;
    }
    return QWidget::event(e);
}

} // namespace statistics
