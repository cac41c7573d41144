// Which word of a dictionary comes next with spaced repetition: the due word the learner is most likely to have forgotten, else a new one within the day's allowance.
#include "progress/WordChooser.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace progress {

WordChooser::WordChooser(const std::vector<QString> &identities,
                         const std::vector<ProgressStore::WordProgress> &known, int newPerDay, int newToday)
    : m_words(identities.size()), m_newPerDay(newPerDay), m_newToday(newToday)
{
    QHash<QString, const ProgressStore::WordProgress *> byIdentity;
    byIdentity.reserve(qsizetype(known.size()));
    for (const auto &k : known)
        byIdentity.insert(k.identity, &k);
    for (size_t i = 0; i < identities.size(); ++i)
        if (const auto *k = byIdentity.value(identities[i]))
            m_words[i] = {std::max<qint64>(1, k->lastReview.toSecsSinceEpoch()), k->due.toSecsSinceEpoch(),
                          std::max(k->memory.stability, 0.001)};
}

std::optional<WordChooser::Choice> WordChooser::next(const QDateTime &now, bool asked, bool randomNew, double r,
                                                     const std::vector<bool> *skip) const
{
    const qint64 t = now.toSecsSinceEpoch();
    const auto skipped = [skip](size_t i) { return skip && i < skip->size() && (*skip)[i]; };
    // Recall falls as time since the review grows against the stability:
    // the largest ratio is the lowest chance of recall, without a power.
    size_t best = m_words.size();
    double worst = -1;
    size_t soonest = m_words.size();
    qint64 soonestDue = std::numeric_limits<qint64>::max();
    size_t newCount = 0, firstNew = m_words.size();
    for (size_t i = 0; i < m_words.size(); ++i) {
        const Word &w = m_words[i];
        if (skipped(i))
            continue;
        if (w.last == 0) {
            if (firstNew == m_words.size())
                firstNew = i;
            ++newCount;
            continue;
        }
        if (w.due <= t) {
            const double ratio = double(std::max<qint64>(0, t - w.last)) / w.stability;
            if (ratio > worst) {
                worst = ratio;
                best = i;
            }
        } else if (w.due < soonestDue) {
            soonestDue = w.due;
            soonest = i;
        }
    }
    if (best < m_words.size())
        return Choice{best, false};
    if (newCount > 0 && m_newToday < m_newPerDay) {
        if (!randomNew)
            return Choice{firstNew, true};
        size_t k = std::min(newCount - 1, size_t(std::max(0.0, r) * double(newCount)));
        for (size_t i = firstNew; i < m_words.size(); ++i)
            if (m_words[i].last == 0 && !skipped(i) && k-- == 0)
                return Choice{i, true};
    }
    if (asked) {
        if (soonest < m_words.size())
            return Choice{soonest, false};
        // Nothing answered is left to bring forward: a new word past the day's allowance.
        if (firstNew < m_words.size())
            return Choice{firstNew, true};
    }
    return std::nullopt;
}

void WordChooser::answered(size_t line, const ProgressStore::WordProgress &after)
{
    if (line >= m_words.size())
        return;
    Word &w = m_words[line];
    if (w.last == 0)
        ++m_newToday;
    w = {std::max<qint64>(1, after.lastReview.toSecsSinceEpoch()), after.due.toSecsSinceEpoch(),
         std::max(after.memory.stability, 0.001)};
}

size_t WordChooser::dueAt(const QDateTime &now) const
{
    const qint64 t = now.toSecsSinceEpoch();
    return size_t(std::count_if(m_words.begin(), m_words.end(), [t](const Word &w) { return w.last != 0 && w.due <= t; }));
}

QDateTime WordChooser::nextDue() const
{
    qint64 due = std::numeric_limits<qint64>::max();
    for (const Word &w : m_words)
        if (w.last != 0)
            due = std::min(due, w.due);
    return due == std::numeric_limits<qint64>::max() ? QDateTime() : QDateTime::fromSecsSinceEpoch(due, Qt::UTC);
}

WordChooser::Counts WordChooser::counts() const
{
    Counts c;
    for (const Word &w : m_words) {
        if (w.last == 0)
            ++c.fresh;
        else if (w.stability < 21)
            ++c.learning;
        else
            ++c.known;
    }
    return c;
}

QString nextWordText(const QDateTime &now, const QDateTime &due)
{
    const QDateTime local = due.toLocalTime();
    const qint64 days = now.toLocalTime().date().daysTo(local.date());
    const QString time = local.time().toString(QStringLiteral("HH:mm"));
    if (days <= 0)
        return QStringLiteral("Следующее слово сегодня в %1").arg(time);
    if (days == 1)
        return QStringLiteral("Следующее слово завтра в %1").arg(time);
    return QStringLiteral("Следующее слово %1 в %2").arg(local.date().toString(QStringLiteral("dd.MM")), time);
}

} // namespace progress
