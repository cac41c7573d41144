// The window-free part of a lesson: the word list, picking the next line, the language a word is said in, the tray's tooltip, timer periods.
#include "lesson/LessonWords.h"

#include "dictionary/LineRules.h"
#include "files/Random.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <unordered_map>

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

std::string WordList::nextWord(const settings::DisplayOptions &options, files::Random &random, LineSides *sides)
{
    std::string line = options.random ? pickRandom(random.draw(), options.noRepeat) : pickInOrder(options.noRepeat);
    return formatted(std::move(line), options, sides);
}

std::string WordList::formatted(std::string line, const settings::DisplayOptions &options, LineSides *sides) const
{
    if (sides)
        *sides = lineSides(line, m_mask);
    return dictionary::formatLine(std::move(line), m_mask, options.swap, options.hideTranslation, m_encoding);
}

std::string WordList::wordAt(size_t fileIndex, const settings::DisplayOptions &options, LineSides *sides) const
{
    return formatted(std::string(m_lines[fileIndex]), options, sides);
}

LineSides lineSides(std::string_view line, std::string_view mask)
{
    const bool marked = dictionary::isFlagged(line);
    if (marked)
        line.remove_prefix(1);
    const dictionary::Pair pair = dictionary::splitAtTab(line);
    LineSides sides{.word = std::string(pair.word.substr(0, kShownSideBytes)),
                    .translation = std::string(pair.rest.substr(0, kShownSideBytes)),
                    .wordLang = leadingLanguage(pair.word),
                    .translationLang = leadingLanguage(pair.rest)};
    if (marked) {
        auto around = [mask](std::string_view placeholder) {
            const size_t at = mask.find(placeholder);
            return at == std::string_view::npos ? std::string() : namedLanguage(mask, at);
        };
        if (sides.wordLang.empty())
            sides.wordLang = around("%w");
        if (sides.translationLang.empty())
            sides.translationLang = around("%t");
    }
    return sides;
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

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiAlnum(char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9'); }
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::string_view trimmed(std::string_view v)
{
    while (!v.empty() && isBlank(v.front()))
        v.remove_prefix(1);
    while (!v.empty() && isBlank(v.back()))
        v.remove_suffix(1);
    return v;
}

// What a lang attribute must hold to be taken for a language: two or three
// letters, then up to three parts of 2 to 8 letters or digits after "_" or
// "-" ("de", "en_GB", "zh-Hant-TW").
bool isLanguageTag(std::string_view v)
{
    if (v.size() > 64)
        return false;
    size_t i = 0;
    while (i < v.size() && isAsciiLetter(v[i]))
        ++i;
    if (i < 2 || i > 3)
        return false;
    for (int parts = 0; i < v.size(); ++parts) {
        if (parts == 3 || (v[i] != '_' && v[i] != '-'))
            return false;
        const size_t start = ++i;
        while (i < v.size() && isAsciiAlnum(v[i]))
            ++i;
        if (i - start < 2 || i - start > 8)
            return false;
    }
    return true;
}

// Elements that are never left open, with or without a closing slash.
bool isVoid(std::string_view name)
{
    static constexpr std::string_view kVoid[] = {"area",  "base",  "basefont", "bgsound", "br",    "col",
                                                 "embed", "frame", "hr",       "img",     "input", "keygen",
                                                 "link",  "meta",  "param",    "source",  "track", "wbr"};
    return std::find(std::begin(kVoid), std::end(kVoid), name) != std::end(kVoid);
}

// Elements whose content is text up to their closing tag, "<" and all.
bool isRawText(std::string_view name)
{
    return name == "script" || name == "style" || name == "textarea" || name == "title";
}

// HTML read a token at a time, forgiving what a browser forgives, with the
// elements open after each (an element a browser closes untold, as a <p>
// before the next, stays open here). Every step moves on, and a closing tag
// finds its element through the count of those open by name, so the whole
// reading takes time and memory in proportion to the text.
class MarkupWalk {
public:
    enum class Token {
        Text,    // up to the next tag; blank() tells whether it is only blanks
        Open,    // an element left open
        Closed,  // a void element or <x/>
        Close,   // a closing tag, with its element (and any left open inside it) closed
        Skipped, // a comment, <!DOCTYPE>, <?...>, a closing tag with nothing open of its name
        End,     // the text's end, or markup broken off: nothing more is read
    };
    struct Element {
        std::string name; // lowercase
        std::optional<std::string_view> lang;
    };

    explicit MarkupWalk(std::string_view html) : m_html(html) {}

    Token next()
    {
        const size_t n = m_html.size();
        if (m_pos >= n)
            return Token::End;
        if (!m_rawText.empty())
            return rawText();
        if (!startsMarkup(m_pos)) {
            size_t p = m_pos;
            while ((p = m_html.find('<', p)) != std::string_view::npos && !startsMarkup(p))
                ++p;
            return text(p == std::string_view::npos ? n : p);
        }
        const char c = m_html[m_pos + 1];
        if (isAsciiLetter(c)) {
            std::optional<std::string_view> lang;
            bool selfClosing = false;
            std::string name;
            if (!readTag(m_pos + 1, name, &lang, &selfClosing))
                return end();
            if (selfClosing || isVoid(name))
                return Token::Closed;
            if (isRawText(name))
                m_rawText = name;
            ++m_openByName[name];
            m_open.push_back({std::move(name), lang});
            return Token::Open;
        }
        if (c == '/' && m_pos + 2 < n && isAsciiLetter(m_html[m_pos + 2])) {
            std::string name;
            if (!readTag(m_pos + 2, name, nullptr, nullptr))
                return end();
            const auto open = m_openByName.find(name);
            if (open == m_openByName.end() || open->second == 0)
                return Token::Skipped;
            for (bool closed = false; !closed; m_open.pop_back()) {
                closed = m_open.back().name == name;
                --m_openByName[m_open.back().name];
            }
            return Token::Close;
        }
        // <!-- ... -->, where "<!-->" is a whole comment as well
        if (m_html.compare(m_pos, 4, "<!--") == 0) {
            const size_t close = m_html.find("-->", m_pos + 2);
            if (close == std::string_view::npos)
                return end();
            m_pos = close + 3;
            return Token::Skipped;
        }
        // <!DOCTYPE>, <?xml ...?>, "</" and no name: up to the next ">"
        const size_t close = m_html.find('>', m_pos + 2);
        if (close == std::string_view::npos)
            return end();
        m_pos = close + 1;
        return Token::Skipped;
    }

    bool blank() const { return m_blank; }
    const std::vector<Element> &open() const { return m_open; }

private:
    bool startsMarkup(size_t p) const
    {
        if (m_html[p] != '<' || p + 1 >= m_html.size())
            return false;
        const char c = m_html[p + 1];
        return isAsciiLetter(c) || c == '/' || c == '!' || c == '?';
    }

    Token text(size_t until)
    {
        m_blank = std::all_of(m_html.begin() + m_pos, m_html.begin() + until, isBlank);
        m_pos = until;
        return Token::Text;
    }

    Token end()
    {
        m_pos = m_html.size();
        return Token::End;
    }

    // The content of <script> and its kind: text up to "</script" in any case.
    Token rawText()
    {
        size_t p = m_pos;
        while ((p = m_html.find("</", p)) != std::string_view::npos &&
               !equalsIgnoringCase(m_html.substr(p + 2, m_rawText.size()), m_rawText))
            ++p;
        m_rawText.clear();
        if (p == m_pos)
            return next();
        return text(p == std::string_view::npos ? m_html.size() : p);
    }

    // A tag's name from `p` on and its attributes up to its ">", past which
    // the reading goes on; false when the text ends first. `lang` receives
    // the tag's lang, else its xml:lang; `selfClosing` whether it ends in "/>".
    bool readTag(size_t p, std::string &name, std::optional<std::string_view> *lang, bool *selfClosing)
    {
        const std::string_view h = m_html;
        const size_t n = h.size();
        for (; p < n && !isBlank(h[p]) && h[p] != '/' && h[p] != '>'; ++p)
            name += lowerAscii(h[p]);
        std::optional<std::string_view> langValue, xmlLangValue;
        while (p < n) {
            if (h[p] == '>') {
                m_pos = p + 1;
                if (lang)
                    *lang = langValue ? langValue : xmlLangValue;
                return true;
            }
            if (h[p] == '/') {
                if (selfClosing)
                    *selfClosing = p + 1 < n && h[p + 1] == '>';
                ++p;
                continue;
            }
            if (isBlank(h[p])) {
                ++p;
                continue;
            }
            // An attribute: its name (which may start with "="), then "=" and its value, if any.
            const size_t nameStart = p++;
            while (p < n && !isBlank(h[p]) && h[p] != '/' && h[p] != '>' && h[p] != '=')
                ++p;
            const std::string_view attribute = h.substr(nameStart, p - nameStart);
            while (p < n && isBlank(h[p]))
                ++p;
            std::string_view value;
            if (p < n && h[p] == '=') {
                ++p;
                while (p < n && isBlank(h[p]))
                    ++p;
                if (p >= n)
                    return false;
                if (h[p] == '"' || h[p] == '\'') {
                    const size_t close = h.find(h[p], p + 1);
                    if (close == std::string_view::npos)
                        return false;
                    value = h.substr(p + 1, close - p - 1);
                    p = close + 1;
                } else {
                    const size_t start = p;
                    while (p < n && !isBlank(h[p]) && h[p] != '>')
                        ++p;
                    value = h.substr(start, p - start);
                }
            }
            // The first of each counts, as a browser takes it.
            if (!langValue && equalsIgnoringCase(attribute, "lang"))
                langValue = value;
            else if (!xmlLangValue && equalsIgnoringCase(attribute, "xml:lang"))
                xmlLangValue = value;
        }
        return false;
    }

    std::string_view m_html;
    size_t m_pos = 0;
    bool m_blank = false;
    std::string m_rawText; // the name of the element whose text is being read, if any
    std::vector<Element> m_open;
    std::unordered_map<std::string, size_t> m_openByName;
};

// The language a lang attribute names, or empty.
std::string languageOf(std::string_view value)
{
    value = trimmed(value);
    return isLanguageTag(value) ? std::string(value) : std::string();
}

} // namespace

std::string namedLanguage(std::string_view html, size_t at)
{
    // What is open at `at` is what the text before it opened: a tag cut there is broken off, not open.
    MarkupWalk walk(html.substr(0, std::min(at, html.size())));
    while (walk.next() != MarkupWalk::Token::End) {}
    const auto &open = walk.open();
    for (auto e = open.rbegin(); e != open.rend(); ++e)
        if (e->lang)
            return languageOf(*e->lang);
    return {};
}

std::string leadingLanguage(std::string_view side)
{
    using Token = MarkupWalk::Token;
    MarkupWalk walk(side);
    // The elements opened before anything else, each inside the one before:
    // those that may hold the whole side.
    std::vector<std::optional<std::string_view>> outer;
    bool outerKnown = false;
    // The fewest elements open since then: those of `outer` from here on are closed.
    size_t least = 0;
    // Those of `outer` from here on were followed by something after their end.
    size_t spoiled = SIZE_MAX;
    for (;;) {
        const size_t before = walk.open().size();
        const Token token = walk.next();
        if (token == Token::End)
            break;
        if (token == Token::Skipped || (token == Token::Text && walk.blank()))
            continue;
        if (!outerKnown) {
            if (token == Token::Open) {
                outer.push_back(walk.open().back().lang);
                continue;
            }
            outerKnown = true;
            least = outer.size();
        }
        const size_t after = walk.open().size();
        // The closing tags of those elements one after another end the side as well.
        if (token == Token::Close && before == least && after < least) {
            least = after;
            continue;
        }
        spoiled = std::min(spoiled, least);
        least = std::min(least, after);
    }
    if (!outerKnown) // nothing but opening tags: none of them is closed
        return {};
    for (size_t i = std::min(outer.size(), spoiled); i-- > least;)
        if (outer[i])
            return languageOf(*outer[i]);
    return {};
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
