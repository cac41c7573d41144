// The statistics file earlier versions kept: reading it back, cut and garbage lines, what is not its file; the sums the window draws.
#include "statistics/StatisticsLog.h"
#include "statistics/ChartSummary.h"
#include "files/FailureText.h"
#include "support/TempDir.h"
#include "support/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using statistics::Counts;
using statistics::StatisticsLog;
using statistics::Tally;
using testsupport::cp;
using testsupport::TempDir;

namespace {

const QDate kMon(2026, 12, 14), kTue(2026, 12, 15);
const QString kEnglish = QStringLiteral("/home/user/Словари/Английский - основы.html");
// A letter Windows-1251 cannot hold, a TAB inside and a blank at the end.
const QString kOdd = QStringLiteral("/home/josé/Słowniki/日本\t語.txt ");

long long total(const Tally &t, long long Counts::*field)
{
    long long n = 0;
    for (const auto &[key, c] : t)
        n += c.*field;
    return n;
}

struct LogFile : ::testing::Test {
    TempDir dir;
    std::string file = dir.file("Статистика.txt");
    StatisticsLog log{QString::fromStdString(file)};
};

TEST_F(LogFile, DaysAndDictionariesAreReadBack)
{
    const files::Outcome<Tally> nothing = log.read();
    ASSERT_TRUE(nothing); // no file: nothing counted, no error
    EXPECT_TRUE(nothing->empty());

    // Windows-1251 with CR LF; the path as the settings write theirs; the
    // same day and dictionary on many lines add up.
    const std::string first = StatisticsLog::line(kMon, {1, 0}, kEnglish);
    EXPECT_EQ(first, "2026-12-14\t1\t0\t" + cp("/home/user/Словари/Английский - основы.html") + "\r\n");
    const std::string odd = StatisticsLog::line(kMon, {1, 2}, kOdd);
    EXPECT_EQ(odd, "2026-12-14\t1\t2\t/home/jos&#233;/S&#322;owniki/&#26085;&#26412;\t&#35486;.txt&#32;\r\n");
    testsupport::writeAll(file, first + first + StatisticsLog::line(kMon, {0, 1}, kEnglish) +
                                    StatisticsLog::line(kTue, {1, 0}, kEnglish) + odd);

    const Tally expected = {{{kMon, kEnglish}, {2, 1}}, {{kTue, kEnglish}, {1, 0}}, {{kMon, kOdd}, {1, 2}}};
    EXPECT_EQ(log.read().valueOr({}), expected);
    EXPECT_EQ(StatisticsLog::parse(StatisticsLog::format(expected)), expected);
}

TEST(StatisticsParse, SkipsEveryLineItCannotTakeWhole)
{
    const std::string good1 = "2026-12-14\t3\t1\t/d/a.txt\r\n";
    const std::string good2 = "2026-12-14\t2\t0\t/d/a.txt\n"; // LF alone is a line end too
    const std::string good3 = "2026-12-15\t0\t4\t/d/b.txt\r\n";
    const char *bad[] = {
        "",                                          // a blank line
        "garbage",                                   // no fields at all
        "2026-12-14\t1\t0",                          // no path
        "2026-12-14\t1\t0\t",                        // an empty path
        "2026-13-01\t1\t0\t/d/a.txt",                // no such month
        "2026-02-30\t1\t0\t/d/a.txt",                // no such day
        "26-12-14\t1\t0\t/d/a.txt",                  // a short year
        "2026/12/14\t1\t0\t/d/a.txt",                // other separators
        "2026-12-14\t-1\t0\t/d/a.txt",               // a sign
        "2026-12-14\t1x\t0\t/d/a.txt",               // not a number
        "2026-12-14\t\t0\t/d/a.txt",                 // an empty count
        "2026-12-14\t1234567890123456\t0\t/d/a.txt", // more digits than a count has
        "\xFF\xFE\x01\x02\t\t\t",                    // binary junk
        "2026-12-14\t1\t0\t/d/a.tx ",                // a cut line, closed by the next append
    };
    std::string text = good1;
    for (const char *b : bad)
        text += std::string(b) + "\r\n";
    text += std::string("2026-12-14\t5\t5\t/d/\0a.txt\r\n", 26); // a NUL inside a line
    text += good2 + good3;
    text += "2026-12-15\t9\t9\t/d/b"; // the last line, cut short

    const Tally expected = {{{kMon, "/d/a.txt"}, {5, 1}}, {{kTue, "/d/b.txt"}, {0, 4}}};
    EXPECT_EQ(StatisticsLog::parse(text), expected);
    EXPECT_TRUE(StatisticsLog::parse("").empty());
    EXPECT_TRUE(StatisticsLog::parse("2026-12-14\t1\t0\t/d/a.txt").empty()); // one line, never finished
}

// Anything but a regular file in the file's place is no file of ours: a
// link is not followed (the file it leads to stays byte for byte), a FIFO
// does not hold the start up, a folder is not entered; each is left as it
// is, and said in Russian.
TEST_F(LogFile, ALinkFolderOrFifoInTheFilesPlaceIsLeftUntouched)
{
    std::string victimText;
    for (int i = 0; i < 9000; ++i)
        victimText += "line " + std::to_string(i) + " of somebody else's text\n";
    const std::string victim = dir.write("victim.txt", victimText);
    const std::string folder = dir.file("folder");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    dir.write("folder/inside.txt", "kept");
    const struct {
        const char *what;
        std::function<void()> make;
    } cases[] = {
        {"a link to a large text file", [&] { ASSERT_EQ(::symlink(victim.c_str(), file.c_str()), 0); }},
        {"a link to a folder", [&] { ASSERT_EQ(::symlink(folder.c_str(), file.c_str()), 0); }},
        {"a link to nothing", [&] { ASSERT_EQ(::symlink(dir.file("nowhere").c_str(), file.c_str()), 0); }},
        {"a folder", [&] { ASSERT_EQ(::mkdir(file.c_str(), 0755), 0); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        struct stat before {};
        ASSERT_EQ(::lstat(file.c_str(), &before), 0);

        const files::Outcome<Tally> read = log.read();
        ASSERT_FALSE(read);
        EXPECT_EQ(read.failure().what, files::Failure::Step::NotAFile);
        EXPECT_TRUE(files::statisticsNotReadText(read.failure()).contains(log.path()));

        struct stat after {};
        ASSERT_EQ(::lstat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(testsupport::readAll(victim), victimText);
        EXPECT_EQ(testsupport::readAll(folder + "/inside.txt"), "kept");
        EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
        std::filesystem::remove_all(file);
    }
}

TEST(StatisticsTotals, TheChartsDaysAndTheDictionariesTotals)
{
    const Tally t = {
        {{QDate(2026, 11, 16), "/a"}, {100, 100}}, // a day before the thirty
        {{QDate(2026, 11, 17), "/a"}, {1, 0}},     // the first of them
        {{kMon, "/a"}, {2, 1}},
        {{kMon, "/b"}, {5, 2}},
        {{QDate(2026, 12, 16), "/b"}, {8, 3}},   // the last
        {{QDate(2026, 12, 17), "/a"}, {50, 50}}, // tomorrow (a clock set back)
    };
    const auto days = statistics::lastDays(t, QDate(2026, 12, 16), 30);
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.front().day, QDate(2026, 11, 17));
    EXPECT_EQ(days.back().day, QDate(2026, 12, 16));
    EXPECT_EQ(days.front().counts, (Counts{1, 0}));
    EXPECT_EQ(days[27].counts, (Counts{7, 3})); // both dictionaries on the 14th
    EXPECT_EQ(days.back().counts, (Counts{8, 3}));
    long long inside = 0;
    for (const auto &d : days)
        inside += d.counts.shown;
    EXPECT_EQ(inside, 1 + 7 + 8);

    const auto totals = statistics::totalsByDictionary(t);
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0].dictionary, "/a"); // the most shown first
    EXPECT_EQ(totals[0].counts, (Counts{153, 151}));
    EXPECT_EQ(totals[1].counts, (Counts{13, 5}));

    // Sums stop at the largest count a line can hold, so a fold can write them.
    Counts big{statistics::kMaxCount - 1, 0};
    big += Counts{5, 1};
    EXPECT_EQ(big, (Counts{statistics::kMaxCount, 1}));
    const Tally folded = StatisticsLog::parse(StatisticsLog::format({{{kMon, "/a"}, big}}));
    EXPECT_EQ(folded, (Tally{{{kMon, "/a"}, big}}));
}

} // namespace

// The chart in words: the totals of its days, the days practised and the
// busiest one (the latest of equal ones).
TEST(StatisticsTotals, TheChartIsToldInWords)
{
    const QDate last(2026, 12, 16);
    const auto days = [&](std::initializer_list<std::pair<int, Counts>> counted) {
        Tally t;
        for (const auto &[back, c] : counted)
            t[{last.addDays(-back), "/d/a.txt"}] = c;
        return statistics::lastDays(t, last, 30);
    };
    EXPECT_EQ(statistics::chartSummary(days({})), "За последние 30 дней: слова не показывались.");
    EXPECT_EQ(statistics::chartSummary(days({{2, {12, 5}}, {1, {20, 9}}, {40, {99, 99}}})),
              "За последние 30 дней: показано слов — 32, открыто переводов — 14, дней с занятиями — 2. "
              "Больше всего слов за день — 20, 15.12.");
    EXPECT_EQ(statistics::chartSummary(days({{3, {7, 0}}, {0, {7, 7}}})),
              "За последние 30 дней: показано слов — 14, открыто переводов — 7, дней с занятиями — 2. "
              "Больше всего слов за день — 7, 16.12.");
}
