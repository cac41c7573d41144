// A lesson's spaced repetition: the dictionary's words with their progress, the word that comes next, and each answer written to the progress file.
#include "lesson/SpacedRepetition.h"

#include "lesson/LessonDictionary.h"
#include "lesson/LessonWords.h"
#include "progress/WordIdentity.h"
#include "settings/Settings.h"

namespace lesson {

namespace {

double retentionOf(const settings::Settings &s)
{
    QString text = s.text(settings::Key::DesiredRetention).trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    const double r = text.toDouble(&ok);
    return ok ? r : progress::Fsrs::kDefaultRetention; // kept within its bounds by the scheduler
}

} // namespace

SpacedRepetition::SpacedRepetition(const QString &progressPath, const LessonDictionary &dictionary,
                                   const settings::Settings &programSettings, const QDateTime &now,
                                   int idleCloseMs)
    : m_dictionary(dictionary.path()),
      m_file(progressPath, progress::ProgressFile::Durability::Full, idleCloseMs),
      m_fsrs(retentionOf(programSettings)),
      m_day(now.date())
{
    if (progressPath.isEmpty()) {
        m_problem = QStringLiteral("Нет папки для файла прогресса. Интервальное повторение выключено.");
        return;
    }
    progress::ProgressStore *store = m_file.store();
    if (!store) {
        m_problem = m_file.problem();
        return;
    }
    m_identities = identitiesOf(dictionary.words());
    // Its size tells the statistics how many of its words are new; not
    // having it written costs only that figure.
    store->setLineCount(m_dictionary, qint64(m_identities.size()));
    const int perDay = std::max(0, int(programSettings.number(settings::Key::NewWordsPerDay)));
    m_chooser = std::make_unique<progress::WordChooser>(m_identities, store->words(m_dictionary), perDay,
                                                        store->firstAnswersOn(m_dictionary, m_day));
}

SpacedRepetition::~SpacedRepetition() = default;

std::vector<QString> SpacedRepetition::identitiesOf(const WordList &words)
{
    progress::WordIdentity names;
    std::vector<QString> out;
    out.reserve(words.lineCount());
    for (size_t i = 0; i < words.lineCount(); ++i)
        out.push_back(names.next(shownSide(words.line(i), false), words.encoding()));
    return out;
}

std::optional<progress::WordChooser::Choice> SpacedRepetition::next(const QDateTime &now, bool asked,
                                                                    bool randomNew, double r,
                                                                    const std::vector<bool> *skip)
{
    if (!m_chooser)
        return std::nullopt;
    if (now.date() != m_day) { // a new day: new words again
        m_day = now.date();
        m_chooser->newDay();
    }
    return m_chooser->next(now, asked, randomNew, r, skip);
}

bool SpacedRepetition::answer(size_t line, bool known, const QDateTime &now)
{
    if (!m_chooser || line >= m_identities.size())
        return false;
    progress::ProgressStore *store = m_file.store();
    if (!store) {
        m_problem = m_file.problem();
        return false;
    }
    const auto after = store->answer(m_dictionary, m_identities[line],
                                     known ? progress::Grade::Good : progress::Grade::Again, now, m_fsrs);
    if (!after) {
        m_problem = store->problem();
        return false;
    }
    m_chooser->answered(line, *after);
    return true;
}

QString SpacedRepetition::nextWordText(const QDateTime &now) const
{
    if (!m_chooser)
        return {};
    const QDateTime due = m_chooser->nextDue();
    return due.isValid() ? progress::nextWordText(now, due) : QString();
}

long long SpacedRepetition::waiting(const QDateTime &now) const
{
    if (!m_chooser)
        return 0;
    return (long long)m_chooser->dueAt(now) + std::min(m_chooser->newLeftToday(), m_chooser->counts().fresh);
}

} // namespace lesson
