// Picking the words of a lesson and reading the display settings for each, the tooltip, the timer periods, the spoken side and its language (guessed or named by the markup), and the pause.
#include "lesson/LessonWords.h"
#include "files/Codec.h"
#include "files/Random.h"
#include "settings/Settings.h"
#include "support/TempDir.h"
#include "support/Text.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

using files::TextEncoding;
using lesson::LineSides;
using lesson::WordList;

namespace {

const std::string kTemplateCp = dictionary::hiddenTranslationTemplate(TextEncoding::Cp1251);
// "яблоко" in Windows-1251
const std::string kApple = "\xFF\xE1\xEB\xEE\xEA\xEE";

std::string hidden(const std::string &translation)
{
    std::string t = kTemplateCp;
    dictionary::replaceAll(t, "%t", translation);
    return t;
}

dictionary::Dictionary dict(std::vector<std::string> lines, std::string mask = {})
{
    std::string text = mask.empty() ? std::string() : "{" + mask + "}\r\n";
    for (const std::string &l : lines)
        text += l + "\r\n";
    dictionary::Dictionary d;
    dictionary::parseDictionary(text, d);
    return d;
}

std::vector<std::string> contents(const WordList &w)
{
    std::vector<std::string> v;
    for (size_t i = 0; i < w.size(); ++i)
        v.emplace_back(w.at(i));
    return v;
}

TEST(PickInOrder, WithoutNoRepeatCyclesForever)
{
    WordList w(dict({"a\t1", "b\t2", "c\t3"}));
    std::string seen;
    for (int i = 0; i < 7; ++i)
        seen += w.pickInOrder(false).substr(0, 1);
    EXPECT_EQ(seen, "abcabca");
    EXPECT_EQ(w.size(), 3u);
    EXPECT_EQ(contents(w), (std::vector<std::string>{"b\t2", "c\t3", "a\t1"}));
}

TEST(PickInOrder, WithNoRepeatShowsEachOnceThenEmpties)
{
    WordList w(dict({"a\t1", "b\t2"}));
    EXPECT_EQ(w.pickInOrder(true), "a\t1");
    EXPECT_EQ(w.size(), 1u);
    EXPECT_EQ(w.pickInOrder(true), "b\t2");
    EXPECT_TRUE(w.empty());
}

TEST(PickRandom, IndexIsRoundOfRTimesNMinusOneHalfToEven)
{
    struct {
        double r;
        size_t n;
        int32_t index;
    } cases[] = {
        {0.0, 5, 0},
        {0.999, 5, 4},
        {0.125, 5, 0} /* 0.5 -> 0 */,
        {0.375, 5, 2} /* 1.5 -> 2 */,
        {0.625, 5, 2} /* 2.5 -> 2 */,
        {0.7, 1, 0},
        {0.5, 2, 0} /* 0.5 -> 0 */,
        {0.51, 2, 1},
    };
    for (auto &c : cases) {
        std::vector<std::string> lines;
        for (size_t i = 0; i < c.n; ++i)
            lines.push_back(std::to_string(i) + "\tx");
        WordList w(dict(lines));
        EXPECT_EQ(w.pickRandom(c.r, false), lines[size_t(c.index)]) << c.r << " " << c.n;
        EXPECT_EQ(w.lastIndex(), c.index);
        EXPECT_EQ(w.size(), c.n); // without "Не повторять" nothing is removed
    }
}

TEST(PickRandom, NoRepeatDeletesThePickedLineAndRandomRepeatsAreAllowed)
{
    WordList w(dict({"a\t1", "b\t2", "c\t3"}));
    EXPECT_EQ(w.pickRandom(0.5, false), "b\t2");
    EXPECT_EQ(w.pickRandom(0.5, false), "b\t2"); // the same line twice in a row
    EXPECT_EQ(w.pickRandom(0.5, true), "b\t2");
    EXPECT_EQ(contents(w), (std::vector<std::string>{"a\t1", "c\t3"}));
    // One line: index 0 every time.
    WordList one(dict({"x\ty"}));
    EXPECT_EQ(one.pickRandom(0.99, true), "x\ty");
    EXPECT_TRUE(one.empty());
}

TEST(PickRandom, EndLinesComeHalfAsOftenAsTheOthers)
{
    files::Random random;
    random.seed(12345);
    WordList w(dict({"0\t", "1\t", "2\t", "3\t"}));
    std::map<std::string, int> counts;
    for (int i = 0; i < 60000; ++i)
        ++counts[w.pickRandom(random.draw(), false)];
    // Round(r * 3): 0 and 3 get 1/6 each, 1 and 2 get 1/3 each.
    EXPECT_NEAR(counts["0\t"], 10000, 600);
    EXPECT_NEAR(counts["3\t"], 10000, 600);
    EXPECT_NEAR(counts["1\t"], 20000, 800);
    EXPECT_NEAR(counts["2\t"], 20000, 800);
}

// The whole step with the settings read from a real file.
class NextWord : public ::testing::Test {
protected:
    void settings(const std::string &displayBody)
    {
        dir.write("s.ini", "[" + files::toCp1251(QStringLiteral("Настройки показа")) + "]\r\n" + displayBody);
    }
    settings::DisplayOptions options() const
    {
        return settings::Settings(QString::fromStdString(dir.file("s.ini"))).displayOptions();
    }
    testsupport::TempDir dir;
    files::Random random;
};

using testsupport::cp;
const std::string kRandom = cp("Вразброс");
const std::string kNoRepeat = cp("Не повторять");
const std::string kSwap = cp("Слово <-> перевод");
const std::string kHide = cp("Скрывать перевод");

TEST_F(NextWord, ReadsEachSwitchAsOnOnlyWhenExactlyOne)
{
    // "Вразброс" 2 is not on, nor is swap 11; "Не повторять" 1 is, and so is "01".
    settings(kRandom + "=2\r\n" + kNoRepeat + "=1\r\n" + kSwap + "=11\r\n" + kHide + "=01\r\n");
    WordList w(dict({"a\tb", "c\td"}));
    EXPECT_EQ(w.nextWord(options(), random), "a<br>" + hidden("b"));
    EXPECT_EQ(w.size(), 1u);
}

TEST_F(NextWord, AppliesSwapMaskAndHiddenTranslationFromTheFile)
{
    settings(kSwap + "=1\r\n" + kHide + "=1\r\n");
    WordList w(dict({"*apple\t" + kApple}, "[%w]\t%t"));
    EXPECT_EQ(w.nextWord(options(), random), "[" + kApple + "]" + hidden("apple"));
    EXPECT_EQ(w.size(), 1u); // file order without "Не повторять" keeps the line
}

TEST_F(NextWord, ASettingChangedBetweenWordsAppliesToTheNextOne)
{
    settings("");
    WordList w(dict({"a\tb"}));
    EXPECT_EQ(w.nextWord(options(), random), "a<br>b");
    settings(kSwap + "=1\r\n");
    EXPECT_EQ(w.nextWord(options(), random), "b<br>a");
}

TEST_F(NextWord, UsesTheGeneratorItIsGivenInRandomOrder)
{
    settings(kRandom + "=1\r\n");
    WordList w(dict({"0\t", "1\t", "2\t", "3\t", "4\t"}));
    random.seed(7);
    const double r = random.draw();
    random.seed(7);
    EXPECT_EQ(w.nextWord(options(), random), std::to_string(files::roundHalfEven(r * 4)) + "<br>");
}

TEST_F(NextWord, GivesBothSidesAndTheirNamedLanguagesForSayingThem)
{
    // Both sides as the line holds them, with the mask's flag gone, whatever
    // the display shows; the language a `lang` attribute names for each, the
    // side's own element first, then (on a marked line) the mask's.
    const std::string mask = "<p lang=\"de\">%w</p>\t<p lang=ru>%t</p>";
    struct {
        std::string line;
        LineSides sides;
    } cases[] = {
        {"apple\t" + kApple, {"apple", kApple, "", ""}},
        {"*<b>apple</b>\t" + kApple, {"<b>apple</b>", kApple, "de", "ru"}},
        {"*apple\t" + kApple + "\tmore", {"apple", kApple + "\tmore", "de", "ru"}},
        {"**star\tx", {"*star", "x", "de", "ru"}},
        {"<span lang='fr'>chat</span>\tкот", {"<span lang='fr'>chat</span>", "кот", "fr", ""}},
        {"*<i lang=es>gato</i>\tкот", {"<i lang=es>gato</i>", "кот", "es", "ru"}},
    };
    for (const std::string display : {"", "swap"}) {
        settings(display == "swap" ? kSwap + "=1\r\n" + kHide + "=1\r\n" : std::string());
        for (auto &c : cases) {
            WordList w(dict({c.line}, mask));
            LineSides sides{"stale", "stale", "stale", "stale"};
            w.nextWord(options(), random, &sides);
            EXPECT_EQ(sides.word, c.sides.word) << c.line;
            EXPECT_EQ(sides.translation, c.sides.translation) << c.line;
            EXPECT_EQ(sides.wordLang, c.sides.wordLang) << c.line;
            EXPECT_EQ(sides.translationLang, c.sides.translationLang) << c.line;
        }
    }
    // A huge word: only its start is kept for speech, the page has it whole.
    settings("");
    WordList w(dict({std::string(100000, 'a') + "\tb"}));
    LineSides sides;
    EXPECT_EQ(w.nextWord(options(), random, &sides).size(), 100005u);
    EXPECT_EQ(sides.word, std::string(lesson::kShownSideBytes, 'a'));
}

TEST(SpeechLocale, TheSettingNamesTheLanguageElseTheLettersDo)
{
    struct {
        QString text;
        QString setting;
        QLocale::Language language;
    } cases[] = {
        {"apple", "", QLocale::English},
        {"яблоко", "", QLocale::Russian},
        {"Äpfel und Birnen", "", QLocale::German},
        {"the яблоко", "", QLocale::Russian}, // more Cyrillic letters than Latin ones
        {"їжак", "", QLocale::Ukrainian},
        {"ҐАНОК", "", QLocale::Ukrainian},
        {"дім і сад", "", QLocale::Ukrainian}, // one letter of its own is enough
        {"объём", "", QLocale::Russian},
        {"Straße", "", QLocale::German},
        {"ÜBER", "", QLocale::German},
        {"garçon", "", QLocale::French},
        {"fenêtre", "", QLocale::French},
        {"café", "", QLocale::French}, // "é" alone: French before Spanish
        {"él está", "", QLocale::Spanish},
        {"niño", "", QLocale::Spanish},
        {"¿qué?", "", QLocale::Spanish},
        {"canción", "", QLocale::Spanish}, // "ó" alone: Spanish before Polish
        {"pingüino", "", QLocale::German}, // "ü" alone: German before Spanish
        {"żółw", "", QLocale::Polish},
        {"jabłko", "", QLocale::Polish},
        {"koń", "", QLocale::Polish},
        {"Köln à Paris", "", QLocale::German}, // as many marks of each: German first
        {"naïve café in the town", "", QLocale::French}, // a few marks among many plain letters are enough
        {"Straße улица дорога", "", QLocale::Russian},
        {"to be, 2b", "", QLocale::English},
        {"TV-шоу", "", QLocale::Russian},
        {"123 — !?", "", QLocale::C}, // nothing to say
        {"", "", QLocale::C},
        {"日本", "", QLocale::C}, // neither alphabet
        {"Äpfel", "de", QLocale::German},
        {"apple", " en_GB ", QLocale::English},
        {"яблоко", "uk", QLocale::Ukrainian},
        {"apple", "klingon!", QLocale::English}, // a name Qt does not know: guessed
        {"Straße", "ru", QLocale::Russian},      // the setting before the letters
        {"apple", "de.UTF-8", QLocale::German},
        {"apple", "pt-BR", QLocale::Portuguese},
        // No language code, though Qt reads one off the first letters: guessed.
        {"apple", "../../x", QLocale::English},
        {"apple", "de_../../x", QLocale::English},
        {"яблоко", "de_" + QString(9997, u'x'), QLocale::Russian},
        {"яблоко", "   ", QLocale::Russian},
    };
    for (auto &c : cases)
        EXPECT_EQ(lesson::speechLocale(c.text, c.setting).language(), c.language)
            << c.text.toStdString() << " / " << c.setting.toStdString();
    EXPECT_EQ(lesson::speechLocale("colour", "en_GB").territory(), QLocale::UnitedKingdom);
}

// The language a mask names for each side: asked at the place of "%w" (or of
// the marker given), the innermost open element with a lang decides.
TEST(NamedLanguage, IsTheLangOfTheInnermostElementOpenThere)
{
    struct {
        std::string html;
        std::string marker;
        std::string language;
    } cases[] = {
        {R"(<p lang="de">%w</p><p lang=ru>%t</p>)", "%w", "de"},
        {R"(<p lang="de">%w</p><p lang=ru>%t</p>)", "%t", "ru"},
        {R"(<div lang='en_GB'><b><i>%w</i></b></div>)", "%w", "en_GB"},
        {R"(<div lang=fr><span lang="de">x</span>%w</div>)", "%w", "fr"}, // a closed element names nothing
        {R"(<DIV LANG="de">%w)", "%w", "de"},                             // any case, never closed
        {R"(<P lang=de><SPAN lang=fr>x</span>%w</p>)", "%w", "de"},
        {R"(<p lang = "de" >%w)", "%w", "de"},
        {R"(<p xml:lang="de">%w</p>)", "%w", "de"},
        {R"(<p xml:lang="fr" lang="de">%w</p>)", "%w", "de"},
        {R"(<p lang="de" lang="fr">%w</p>)", "%w", "de"}, // the first counts
        {R"(<p lang=" de ">%w</p>)", "%w", "de"},
        {R"(<p lang="zh-Hant-TW">%w</p>)", "%w", "zh-Hant-TW"},
        {R"(<p title="a > b" lang="de">%w</p>)", "%w", "de"},                  // ">" inside a value
        {R"(<p lang="ru"><br><img src="a.png" lang="de">%w</p>)", "%w", "ru"}, // void elements
        {R"(<p lang="ru"><br/><span lang="de"/>%w</p>)", "%w", "ru"},
        {R"(<p lang="ru"><!-- <p lang="de"> -->%w</p>)", "%w", "ru"},
        {R"(<p lang="ru"><!----><!-->%w</p>)", "%w", "ru"},
        {R"(<!DOCTYPE html><?xml version="1.0"?><p lang="ru">%w</p>)", "%w", "ru"},
        {R"(<p lang="de"></div></span></>%w)", "%w", "de"},        // closing tags of nothing
        {R"(<div lang="de"><p lang="fr"><b>x</div>%w)", "%w", ""}, // closed with all inside it
        {R"(<p lang="de"><script>if (a<b lang=fr) x();</script>%w)", "%w", "de"},
        {R"(<p lang="de"><style>p > a {}</STYLE><i lang="fr">%w)", "%w", "fr"},
        {R"(<p lang="de">a < b, a<3 %w)", "%w", "de"},               // "<" that starts no tag
        {"<p lang=\"uk\">\xFF\xE1\xEB\xEE\xEA\xEE %w", "%w", "uk"},  // bytes of Windows-1251 around
        {R"(<p lang="de"><span lang="fr" title="%w">)", "%w", "de"}, // a tag cut at the place is not open
        {R"(<p lang="de"><!-- %w -->)", "%w", "de"},
        {R"(%w<br>%t)", "%w", ""},
        {R"(<b>%w</b>)", "%w", ""},
        // The innermost lang decides, and what is no language code names none.
        {R"(<div lang="de"><p lang="">%w</p></div>)", "%w", ""},
        {R"(<div lang="de"><p lang>%w</p></div>)", "%w", ""},
        {R"(<p lang="klingon!">%w)", "%w", ""},
        {R"(<p lang="d">%w)", "%w", ""},
        {R"(<p lang="deut">%w)", "%w", ""},
        {R"(<p lang="de_DE_x1_y2_z3">%w)", "%w", ""},
        {R"(<p lang="de_D">%w)", "%w", ""},
        {R"(<p lang="de-">%w)", "%w", ""},
        {R"(<p lang="../../x">%w)", "%w", ""},
        {R"(<p lang=de/>%w)", "%w", ""}, // unquoted, the slash is part of the value
        {"<p lang=\"de_" + std::string(70, 'x') + "\">%w", "%w", ""},
    };
    for (const auto &c : cases) {
        const size_t at = c.html.find(c.marker);
        ASSERT_NE(at, std::string::npos) << c.html;
        EXPECT_EQ(lesson::namedLanguage(c.html, at), c.language) << c.html << " at " << c.marker;
    }
    EXPECT_EQ(lesson::namedLanguage(R"(<p lang="de">x)", 0), "");
    EXPECT_EQ(lesson::namedLanguage(R"(<p lang="de">x)", 1000), "de"); // past the end: the whole text
    EXPECT_EQ(lesson::namedLanguage("", 0), "");
}

// A side names its language only through an element that holds all of it.
TEST(LeadingLanguage, IsTheLangOfAnElementHoldingTheWholeSide)
{
    struct {
        std::string side;
        std::string language;
    } cases[] = {
        {R"(<span lang="de">der Tisch</span>)", "de"},
        {" \t<span lang=\"de\">der Tisch</span>\r\n ", "de"},
        {R"(<SPAN LANG='de'>der Tisch</Span>)", "de"},
        {R"(<span xml:lang="de">der Tisch</span>)", "de"},
        {R"(<span lang="de"><b>der</b> Tisch</span>)", "de"},
        {R"(<span lang="de"><span>der Tisch</span></span>)", "de"},
        {R"(<span lang="de"><b>der Tisch</span>)", "de"}, // closed with what is open inside
        {R"(<span lang="de">der<br>Tisch<!-- x --></span><!-- y -->)", "de"},
        {R"(<span lang="de">der Tisch</span></div>)", "de"},               // a closing tag of nothing
        {R"(<b><span lang="de">der Tisch</span></b>)", "de"},              // inside one without lang
        {R"(<div lang="de"><span lang="fr">la table</span></div>)", "fr"}, // the innermost decides
        {R"(<div lang="de"><span lang="fr">la</span> Tisch</div>)", "de"},
        {R"(<span lang="de"></span>)", "de"},
        {"<span lang=\"uk\">\xF1\xF2\xB3\xEB</span>", "uk"},
        {R"(<b>x</b> <i lang=de>y</i>)", ""},
        {R"(<span lang="de">der</span> Tisch)", ""},
        {R"(der <span lang="de">Tisch</span>)", ""},
        {R"(<span lang="de">der</span><span lang="de">Tisch</span>)", ""},
        {R"(<i><span lang="de">der</span><b>Tisch</b></i>)", ""},
        {R"(<br><span lang="de">der Tisch</span>)", ""},
        {R"(<span lang="de"/>der Tisch)", ""},
        {R"(<span lang="de">der Tisch)", ""},       // never closed
        {R"(<span lang="de">der Tisch</span)", ""}, // its closing tag broken off
        {R"(<span lang="de">)", ""},
        {R"(<span lang="x!">der Tisch</span>)", ""},
        {R"(<div lang="de"><span lang="">der Tisch</span></div>)", ""},
        {"der Tisch", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lesson::leadingLanguage(c.side), c.language) << c.side;
}

// Text no markup editor made: each is read once from start to end, whatever
// it holds, and names no language where no element opened whole does.
TEST(NamedLanguage, BrokenOrHugeMarkupIsReadOnceThrough)
{
    const size_t mb = 1 << 20;
    std::string deep;
    for (size_t i = 0; deep.size() < mb; ++i)
        deep += i % 2 ? "<b lang=de>" : "<i>";
    std::string stray;
    while (stray.size() < mb)
        stray += "<b>";
    while (stray.size() < 2 * mb)
        stray += "</i>";
    std::string unended;
    while (unended.size() < mb)
        unended += "<a";
    const struct {
        const char *name;
        std::string html;
        std::string language; // at the end
    } cases[] = {
        {"a megabyte of <", std::string(mb, '<'), ""},
        {"a megabyte of </", std::string(mb / 2, '<') + std::string(mb / 2, '/'), ""},
        {"tags never ended", unended, ""},
        {"quotes never closed", "<p lang=\"de\"><a title=\"" + std::string(mb, '>'), "de"},
        {"a comment never closed", "<p lang=\"de\"><!--" + std::string(mb, '<'), "de"},
        {"a script never closed", "<p lang=\"de\"><script>" + std::string(mb, '<'), "de"},
        {"elements nested deep", deep, "de"},
        {"closing tags of nothing", stray, ""},
        {"a name a megabyte long", "<p lang=de><" + std::string(mb, 'x') + ">", "de"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lesson::namedLanguage(c.html, c.html.size()), c.language);
        EXPECT_EQ(lesson::leadingLanguage(c.html), "");
    }
    // Every element opened deep is closed with the outermost one, and each
    // holds the whole side: the innermost with a lang names it.
    EXPECT_EQ(lesson::leadingLanguage("<span lang=uk>" + deep + "Tisch</span>"), "de");
    EXPECT_EQ(lesson::leadingLanguage("<span lang=uk>" + stray + "Tisch</span>"), "uk");
}

QDateTime at(int day, int h, int m) { return QDateTime(QDate(2026, 12, day), QTime(h, m)); }

TEST(Pause, EndsAfterItsLengthOrAtTheNextDaysStart)
{
    using lesson::PauseLength;
    struct {
        PauseLength length;
        QDateTime now;
        QDateTime end;
    } cases[] = {
        {PauseLength::QuarterHour, at(16, 14, 20), at(16, 14, 35)},
        {PauseLength::QuarterHour, at(31, 23, 50), QDateTime(QDate(2027, 1, 1), QTime(0, 5))},
        {PauseLength::Hour, at(16, 14, 20), at(16, 15, 20)},
        {PauseLength::UntilTomorrow, at(16, 14, 20), at(17, 0, 0)},
        {PauseLength::UntilTomorrow, at(16, 0, 0), at(17, 0, 0)}, // just after midnight: the whole day
        {PauseLength::UntilTomorrow, at(16, 23, 59), at(17, 0, 0)},
        {PauseLength::UntilTomorrow, at(31, 12, 0), QDateTime(QDate(2027, 1, 1), QTime(0, 0))},
    };
    for (auto &c : cases)
        EXPECT_EQ(lesson::pauseEnd(c.length, c.now), c.end) << c.now.toString().toStdString();
}

TEST(Pause, TheTooltipSaysUntilWhen)
{
    const QDateTime now = at(16, 14, 20);
    struct {
        QDateTime until;
        const char *note;
    } cases[] = {
        {at(16, 14, 35), "пауза до 14:35"},          {at(16, 9, 5), "пауза до 09:05"},
        {at(17, 0, 0), "пауза до завтра"},           {at(17, 0, 30), "пауза до завтра, 00:30"},
        {at(18, 0, 0), "пауза до 18.12.2026 00:00"},
    };
    for (auto &c : cases)
        EXPECT_EQ(lesson::pauseNote(c.until, now), QString::fromUtf8(c.note));
}

TEST(Pause, IsStoredWithItsOffsetAndOnlyARunningPauseIsReadBack)
{
    const QDateTime now = at(16, 14, 20);
    for (const QDateTime &until : {at(16, 14, 35), at(17, 0, 0)}) {
        const QString stored = lesson::pauseToStored(until);
        EXPECT_TRUE(stored.contains(QRegularExpression("^2026-12-1[67]T\\d\\d:\\d\\d:00([+-]\\d\\d:\\d\\d|Z)$")))
            << stored.toStdString();
        EXPECT_EQ(lesson::pauseFromStored(stored, now), until);
    }
    // The same instant written in another zone ends the pause at the same moment.
    const QDateTime elsewhere = at(16, 15, 0).toOffsetFromUtc(5 * 3600 + 1800);
    EXPECT_EQ(lesson::pauseFromStored(elsewhere.toString(Qt::ISODate), now), at(16, 15, 0));
    const QString notRunning[] = {
        "",
        "   ",
        "завтра",
        "2026-13-40T25:61:00",
        "14:35",
        lesson::pauseToStored(now),          // ends now: over
        lesson::pauseToStored(at(16, 9, 0)), // over
        lesson::pauseToStored(at(19, 0, 0)), // further than any menu choice
    };
    for (const QString &s : notRunning)
        EXPECT_FALSE(lesson::pauseFromStored(s, now).isValid()) << s.toStdString();
}

TEST(Tooltip, IsTheFileNameWithoutFolderAndExtensionCutTo63)
{
    struct {
        QString path;
        QString tip;
    } cases[] = {
        {"/home/u/Словари/Английский - пример.txt", "Английский - пример"},
        {"/a/b.c/name", "name"},
        {"/a/archive.tar.gz", "archive.tar"},
        {"/a/.hidden", ""},
        {"plain.html", "plain"},
        {"/a/" + QString(70, u'ж') + ".txt", QString(63, u'ж')},
        {"/a/" + QString(62, u'x') + QString::fromUtf8("😀") + ".txt", QString(62, u'x')},
        {"", ""},
    };
    for (auto &c : cases)
        EXPECT_EQ(lesson::tooltipFor(c.path), c.tip) << c.path.toStdString();
}

TEST(TimerPeriod, IsMinutesWithinOneMinuteAndTheTimersLimit)
{
    struct {
        int32_t minutes;
        int ms;
    } cases[] = {
        {0, 60000},
        {1, 60000},
        {5, 300000},
        {-3, 60000},
        {35791, 2147460000},
        {35792, 2147483647},
        {2147483647, 2147483647},
        {-2147483647 - 1, 60000},
    };
    for (auto &c : cases)
        EXPECT_EQ(lesson::clampPeriod(lesson::minutesToMs(c.minutes)), c.ms) << c.minutes;
}

TEST(TimerPeriod, RandomDrawLiesBetweenTheBoundsWhicheverIsLarger)
{
    files::Random random;
    const long long from = lesson::minutesToMs(5), to = lesson::minutesToMs(2);
    EXPECT_EQ(lesson::randomPeriod(from, to, 0.0), 300000);
    EXPECT_EQ(lesson::randomPeriod(from, to, 0.5), 210000);
    random.seed(99);
    for (int i = 0; i < 1000; ++i) {
        const long long p = lesson::randomPeriod(from, to, random.draw());
        EXPECT_GE(p, 120000);
        EXPECT_LE(p, 300000);
    }
    EXPECT_EQ(lesson::randomPeriod(180000, 180000, 0.77), 180000); // equal bounds: a fixed period
    EXPECT_EQ(lesson::randomPeriod(0, 3, 0.5), 2);                 // 1.5 rounds to the even 2
    EXPECT_EQ(lesson::randomPeriod(0, 5, 0.5), 2);                 // 2.5 rounds to the even 2
}

} // namespace
