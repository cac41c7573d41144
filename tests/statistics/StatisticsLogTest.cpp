// The statistics file: counting, reading back, cut and garbage lines, a writer killed mid-write, two writers at once, the fold, what is not its file, its rights.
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
using Event = StatisticsLog::Event;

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

TEST_F(LogFile, DaysAndDictionariesAreCountedApartAndReadBack)
{
    const files::Outcome<Tally> nothingYet = log.read();
    ASSERT_TRUE(nothingYet); // no file yet: nothing counted, no error
    EXPECT_TRUE(nothingYet->empty());
    struct {
        QString dictionary;
        Event event;
        QDate day;
    } events[] = {
        {kEnglish, Event::Shown, kMon}, {kEnglish, Event::Shown, kMon}, {kEnglish, Event::Revealed, kMon},
        {kEnglish, Event::Shown, kTue}, {kOdd, Event::Shown, kMon},     {kOdd, Event::Revealed, kMon},
        {kOdd, Event::Revealed, kMon},
    };
    for (const auto &e : events) {
        const files::Outcome<void> counted = log.count(e.dictionary, e.event, e.day);
        ASSERT_TRUE(counted) << files::describe(counted.failure()).toStdString();
    }

    const Tally expected = {{{kMon, kEnglish}, {2, 1}}, {{kTue, kEnglish}, {1, 0}}, {{kMon, kOdd}, {1, 2}}};
    const files::Outcome<Tally> read = log.read();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, expected);

    // Windows-1251 with CR LF; the path as the settings write theirs.
    const std::string text = dir.read("Статистика.txt");
    EXPECT_EQ(text.substr(0, text.find('\n') + 1),
              "2026-12-14\t1\t0\t" + cp("/home/user/Словари/Английский - основы.html") + "\r\n");
    EXPECT_NE(text.find("/home/jos&#233;/S&#322;owniki/&#26085;&#26412;\t&#35486;.txt&#32;\r\n"), std::string::npos);

    // The fold keeps every count, one line per day and dictionary.
    ASSERT_TRUE(log.compact());
    EXPECT_EQ(log.read().valueOr({}), expected);
    const std::string folded = dir.read("Статистика.txt");
    EXPECT_EQ(std::count(folded.begin(), folded.end(), '\n'), 3);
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

TEST_F(LogFile, AnAppendAfterALineCutShortStartsOnALineOfItsOwn)
{
    // What a writer killed in the middle of its line leaves: the line's first bytes.
    const std::string whole = StatisticsLog::line(kMon, {1, 0}, kEnglish);
    // Cut in the date, before the path, inside it, before the CR, before the LF.
    for (size_t cut : {size_t(10), whole.rfind('\t') + 1, whole.size() - 8, whole.size() - 2, whole.size() - 1}) {
        testsupport::writeAll(file, whole + whole.substr(0, cut));
        ASSERT_TRUE(log.count(kEnglish, Event::Revealed, kMon));
        EXPECT_EQ(log.read().valueOr({}), (Tally{{{kMon, kEnglish}, {1, 1}}})) << cut;
    }
}

// Anything but a regular file in the file's place is no file of ours: a
// link is not followed (the file it leads to stays byte for byte), a FIFO
// does not hold the lesson up, a folder is not entered; each is left as it
// is, and said in Russian. Once the place is free, counting goes on.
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

        const files::Outcome<void> counted = log.count(kEnglish, Event::Shown, kMon);
        ASSERT_FALSE(counted);
        EXPECT_EQ(counted.failure().what, files::Failure::Step::NotAFile);
        const QString said = files::statisticsNotWrittenText(counted.failure());
        EXPECT_EQ(said, QStringLiteral("Файл статистики \"%1\" не обычный файл (ссылка, папка или канал) — он не "
                                       "тронут, статистика не ведётся.")
                            .arg(log.path()));
        const files::Outcome<Tally> read = log.read();
        ASSERT_FALSE(read);
        EXPECT_EQ(files::statisticsNotReadText(read.failure()), said);
        EXPECT_FALSE(log.compact());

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
    EXPECT_TRUE(log.count(kEnglish, Event::Shown, kMon));
    EXPECT_EQ(log.read().valueOr({}), (Tally{{{kMon, kEnglish}, {1, 0}}}));
}

// The fold rewrites the file, so it keeps every line it did not write (or
// cannot read) as it stands; the counts are folded after them.
TEST_F(LogFile, TheFoldKeepsTheLinesItDidNotWrite)
{
    const std::string foreign = "# my own notes, kept in this file\r\n"
                                "\r\n"
                                "some other program's line\n"
                                "2026-12-14\t1\t0\t/d/a.tx \r\n"; // a line cut short, closed by an append
    std::string text = foreign;
    for (int i = 0; i < 3; ++i)
        text += StatisticsLog::line(kMon, {1, 0}, kEnglish);
    text += "the last line, without its break";
    testsupport::writeAll(file, text);

    ASSERT_TRUE(log.compact());
    const std::string folded = dir.read("Статистика.txt");
    EXPECT_EQ(folded, foreign + "the last line, without its break \r\n" + StatisticsLog::line(kMon, {3, 0}, kEnglish));
    // A second fold changes nothing, and counting goes on after the kept lines.
    ASSERT_TRUE(log.compact());
    EXPECT_EQ(dir.read("Статистика.txt"), folded);
    ASSERT_TRUE(log.count(kEnglish, Event::Revealed, kMon));
    EXPECT_EQ(log.read().valueOr({}), (Tally{{{kMon, kEnglish}, {3, 1}}}));
    EXPECT_EQ(dir.read("Статистика.txt").substr(0, foreign.size()), foreign);
}

// The file is its user's alone: made rw------- whatever the umask, narrowed
// when anybody may write it, and otherwise left with the rights he gave it.
TEST_F(LogFile, TheFileIsItsUsersAlone)
{
    const mode_t umaskBefore = ::umask(022);
    const struct {
        int existing; // -1: no file yet
        mode_t expected;
    } cases[] = {{-1, 0600}, {0666, 0600}, {0646, 0600}, {0640, 0640}, {0644, 0644}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.existing);
        std::filesystem::remove(file);
        if (c.existing >= 0) {
            testsupport::writeAll(file, "");
            ASSERT_EQ(::chmod(file.c_str(), mode_t(c.existing)), 0);
        }
        ASSERT_TRUE(log.count(kEnglish, Event::Shown, kMon));
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.expected);
    }
    // The fold's new file keeps the rights.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(log.compact());
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ::umask(umaskBefore);
}

// A child process counts word after word and is killed at a random moment;
// each run starts just below the size at which it folds the file, so some
// kills fall while it folds. Afterwards every count it finished is still
// there, and the next count adds exactly one.
TEST_F(LogFile, AWriterKilledMidWriteLosesNothingItFinished)
{
    std::mt19937 rng(2026);
    long long before = 0;
    for (int round = 0; round < 30; ++round) {
        std::string text = testsupport::readAll(file);
        const long long below = std::uniform_int_distribution<int>(0, 3000)(rng);
        while ((long long)text.size() < StatisticsLog::kCompactAbove - below) {
            text += StatisticsLog::line(kMon, {1, 0}, kEnglish);
            ++before;
        }
        testsupport::writeAll(file, text);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            StatisticsLog child(log.path());
            for (;;) // killed at any moment: only the counts it finished count
                (void)child.count(round % 2 ? kOdd : kEnglish, Event::Shown, round % 3 ? kMon : kTue);
        }
        usleep(std::uniform_int_distribution<int>(100, 8000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        const long long after = total(log.read().valueOr({}), &Counts::shown);
        EXPECT_GE(after, before) << "round " << round;
        ASSERT_TRUE(log.count(kEnglish, Event::Shown, kMon));
        EXPECT_EQ(total(log.read().valueOr({}), &Counts::shown), after + 1) << "round " << round;
        before = after + 1;
    }
}

// Two programs counting at once, while one of them folds the file.
TEST_F(LogFile, TwoWritersAtOnceLoseNoCount)
{
    std::string start;
    while ((long long)start.size() < StatisticsLog::kCompactAbove + 100)
        start += StatisticsLog::line(kMon, {1, 0}, kEnglish);
    testsupport::writeAll(file, start);
    const long long before = total(log.read().valueOr({}), &Counts::shown);
    constexpr int kEach = 1000;
    pid_t pids[2];
    for (int w = 0; w < 2; ++w) {
        pids[w] = fork();
        ASSERT_GE(pids[w], 0);
        if (pids[w] == 0) {
            StatisticsLog child(log.path());
            bool ok = true;
            for (int i = 0; i < kEach; ++i)
                ok = child.count(w ? kOdd : kEnglish, Event::Shown, kTue) && ok;
            _exit(ok ? 0 : 1);
        }
    }
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const Tally t = log.read().valueOr({});
    EXPECT_EQ(total(t, &Counts::shown), before + 2 * kEach);
    EXPECT_EQ(t.at({kTue, kOdd}).shown, kEach);
    EXPECT_EQ(t.at({kTue, kEnglish}).shown, kEach);
    // The file was folded on the way: smaller than before the counts.
    EXPECT_LT(dir.read("Статистика.txt").size(), start.size());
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
