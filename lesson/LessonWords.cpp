// The window-free part of a lesson: the word list, picking the next line, the tray's tooltip, timer periods.
#include "lesson/LessonWords.h"

#include "dictionary/LineRules.h"
#include "files/Random.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <iterator>

namespace lesson {

using files::TextEncoding;

WordList::WordList(dictionary::Dictionary &&dict)
    : m_storage(std::move(dict.storage)), m_lines(std::move(dict.lines)), m_mask(std::move(dict.mask)),
      m_encoding(dict.encoding)
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        m_order.push_back(uint32_t(i));
}

std::string WordList::pickRandom(double r, bool noRepeat)
{
    const size_t n = m_order.size();
    long long i = files::roundHalfEven(r * double(n - 1));
    i = std::clamp<long long>(i, 0, (long long)n - 1);
    m_lastIndex = int32_t(i);
    std::string line(m_lines[m_order[size_t(i)]]);
    if (noRepeat)
        m_order.erase(m_order.begin() + i);
    return line;
}

std::string WordList::pickInOrder(bool noRepeat)
{
    const uint32_t first = m_order.front();
    if (!noRepeat)
        m_order.push_back(first);
    m_order.pop_front();
    return std::string(m_lines[first]);
}

std::string WordList::nextWord(const settings::DisplayOptions &options, files::Random &random, std::string *side)
{
    std::string line = options.random ? pickRandom(random.draw(), options.noRepeat) : pickInOrder(options.noRepeat);
    return formatted(std::move(line), options, side);
}

std::string WordList::formatted(std::string line, const settings::DisplayOptions &options, std::string *side) const
{
    if (side)
        side->assign(shownSide(line, options.swap).substr(0, kShownSideBytes));
    return dictionary::formatLine(std::move(line), m_mask, options.swap, options.hideTranslation, m_encoding);
}

std::string WordList::wordAt(size_t fileIndex, const settings::DisplayOptions &options, std::string *side) const
{
    return formatted(std::string(m_lines[fileIndex]), options, side);
}

std::string_view shownSide(std::string_view line, bool swap)
{
    if (dictionary::isFlagged(line))
        line.remove_prefix(1);
    const dictionary::Pair pair = dictionary::splitAtTab(line);
    return swap ? pair.rest : pair.word;
}

namespace {

// A language code or locale name as people write them ("de", "en_GB", "pt-BR",
// "zh_Hant_TW", "uk_UA.UTF-8", "sr@latin"); anything else, a path or a screen of
// text pasted by mistake, is no language even where Qt reads a language off its
// first letters ("de_../../x" would be German).
bool isLanguageCode(const QString &name)
{
    static const QRegularExpression code(
        QStringLiteral("^[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,8}){0,3}(\\.[A-Za-z0-9-]{1,16})?(@[A-Za-z0-9]{1,16})?$"));
    return name.size() <= 64 && code.match(name).hasMatch();
}

// The languages told apart by their letters, in the order that breaks a tie.
enum Marked { German, French, Spanish, Polish, kMarked };

// Which of them a letter (lowercase) or Spanish's inverted marks belong to.
// A letter of one of them counts twice, one they share once for each: so
// "é" alone is French (also Spanish, as in "café"/"qué", but French first),
// "ó" alone is Spanish ("canción"; Polish "król" needs a letter Spanish does
// not have beside it, as in "żółw"), "ü" alone is German ("Müll"; Spanish
// "pingüino" is taken for German); "él está" is Spanish by its "á".
void vote(char16_t c, int (&votes)[kMarked])
{
    switch (c) {
    case u'ä': case u'ö': case u'ß': votes[German] += 2; break;
    case u'ü': votes[German] += 1; votes[Spanish] += 1; break;
    case u'è': case u'ê': case u'à': case u'ç': case u'â': case u'î': case u'ô': case u'û': case u'ù':
    case u'ë': case u'ï': case u'œ': votes[French] += 2; break;
    case u'é': votes[French] += 1; votes[Spanish] += 1; break;
    case u'ñ': case u'¿': case u'¡': case u'á': case u'í': case u'ú': votes[Spanish] += 2; break;
    case u'ó': votes[Spanish] += 1; votes[Polish] += 1; break;
    case u'ą': case u'ę': case u'ł': case u'ś': case u'ż': case u'ź': case u'ć': case u'ń': votes[Polish] += 2; break;
    default: break;
    }
}

bool isUkrainianLetter(char16_t c) { return c == u'і' || c == u'ї' || c == u'є' || c == u'ґ'; }

} // namespace

QLocale speechLocale(const QString &plainText, const QString &setting)
{
    const QString named = setting.trimmed();
    if (isLanguageCode(named)) {
        const QLocale locale(named);
        if (locale.language() != QLocale::C)
            return locale;
    }
    qsizetype latin = 0, cyrillic = 0;
    bool ukrainian = false;
    int votes[kMarked] = {};
    for (const QChar c : plainText) {
        const char16_t lower = c.toLower().unicode();
        vote(lower, votes);
        if (!c.isLetter())
            continue;
        if (c.script() == QChar::Script_Latin) {
            ++latin;
        } else if (c.script() == QChar::Script_Cyrillic) {
            ++cyrillic;
            ukrainian = ukrainian || isUkrainianLetter(lower);
        }
    }
    if (cyrillic > latin)
        return ukrainian ? QLocale(QLocale::Ukrainian, QLocale::Ukraine) : QLocale(QLocale::Russian, QLocale::Russia);
    if (latin == 0)
        return QLocale::c();
    const int *most = std::max_element(std::begin(votes), std::end(votes)); // the first of equals
    if (*most == 0)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    switch (Marked(most - votes)) {
    case German: return QLocale(QLocale::German, QLocale::Germany);
    case French: return QLocale(QLocale::French, QLocale::France);
    case Spanish: return QLocale(QLocale::Spanish, QLocale::Spain);
    case Polish: return QLocale(QLocale::Polish, QLocale::Poland);
    case kMarked: break;
    }
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QDateTime pauseEnd(PauseLength length, const QDateTime &now)
{
    switch (length) {
    case PauseLength::QuarterHour: return now.addSecs(15 * 60);
    case PauseLength::Hour: return now.addSecs(60 * 60);
    case PauseLength::UntilTomorrow: break;
    }
    const QDateTime local = now.toLocalTime();
    return local.date().addDays(1).startOfDay();
}

QString pauseNote(const QDateTime &until, const QDateTime &now)
{
    const QDateTime end = until.toLocalTime();
    const QDate today = now.toLocalTime().date();
    const QString time = end.time().toString(QStringLiteral("HH:mm"));
    if (end.date() == today)
        return QStringLiteral("пауза до ") + time;
    if (end.date() == today.addDays(1))
        return end == end.date().startOfDay() ? QStringLiteral("пауза до завтра")
                                              : QStringLiteral("пауза до завтра, ") + time;
    return QStringLiteral("пауза до ") + end.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString pauseToStored(const QDateTime &until)
{
    return until.toOffsetFromUtc(until.offsetFromUtc()).toString(Qt::ISODate);
}

QDateTime pauseFromStored(const QString &stored, const QDateTime &now)
{
    const QDateTime until = QDateTime::fromString(stored.trimmed(), Qt::ISODate);
    if (!until.isValid() || until <= now || until > now.addDays(2))
        return {};
    return until.toLocalTime();
}

QString tooltipFor(const QString &path)
{
    QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 63) {
        qsizetype cut = 63;
        if (name.at(cut - 1).isHighSurrogate()) // keep a letter outside the BMP whole or not at all
            --cut;
        name.truncate(cut);
    }
    return name;
}

int clampPeriod(long long ms) { return int(std::clamp<long long>(ms, kMinPeriodMs, kMaxPeriodMs)); }

long long minutesToMs(int32_t minutes) { return (long long)minutes * 60000; }

long long randomPeriod(long long fromMs, long long toMs, double r)
{
    return files::roundHalfEven(r * double(toMs - fromMs) + double(fromMs));
}

} // namespace lesson
