// The progress file let go, with SQLite, after a while unused, and opened again by a lesson's next answer or count; a file that cannot be opened is tried again.
#include "files/Clock.h"
#include "lesson/LessonDictionary.h"
#include "lesson/SpacedRepetition.h"
#include "progress/ProgressFile.h"
#include "progress/SqliteLibrary.h"
#include "settings/Settings.h"
#include "statistics/StatisticsCounter.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

using progress::ProgressFile;
using progress::SqliteLibrary;
using testsupport::TempDir;

namespace {

constexpr int kIdleMs = 30;
const QDateTime kNow(QDate(2026, 12, 16), QTime(9, 0));

bool letGo() { return QTest::qWaitFor([] { return !SqliteLibrary::isLoaded(); }, 5000); }

struct FixedClock : files::Clock {
    QDateTime now() override { return kNow; }
};

} // namespace

TEST(ProgressFile, IsLetGoWithSqliteWhenUnusedAndComesBackWithWhatWasWritten)
{
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("Прогресс.sqlite"));
    const QString dict = QStringLiteral("/home/ученик/Немецкий.html");
    ProgressFile file(path, ProgressFile::Durability::Full, kIdleMs);
    progress::ProgressStore *store = file.store();
    ASSERT_TRUE(store) << file.problem().toStdString();
    ASSERT_TRUE(store->answer(dict, QStringLiteral("Haus"), progress::Grade::Good, kNow, progress::Fsrs()));
    EXPECT_TRUE(SqliteLibrary::isLoaded());

    ASSERT_TRUE(letGo());
    EXPECT_FALSE(file.isOpen());
    store = file.store();
    ASSERT_TRUE(store);
    const auto word = store->word(dict, QStringLiteral("Haus"));
    ASSERT_TRUE(word);
    EXPECT_EQ(word->reviews, 1);
}

TEST(ProgressFile, AFileThatCannotBeOpenedIsTriedAgainAtTheNextUse)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.file("нет-пока"));
    ProgressFile file(folder + QStringLiteral("/Прогресс.sqlite"), ProgressFile::Durability::Full, kIdleMs);
    EXPECT_FALSE(file.store());
    EXPECT_FALSE(file.problem().isEmpty());
    EXPECT_FALSE(SqliteLibrary::isLoaded());
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(file.store());
    EXPECT_TRUE(file.problem().isEmpty());
}

// A lesson and its counts go on after the file was let go between words.
TEST(ProgressFile, ALessonAnswersAndCountsAfterTheFileWasLetGo)
{
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("Прогресс.sqlite"));
    const std::string dictPath = dir.write("Слова.txt", "Haus\tдом\r\nBaum\tдерево\r\n");
    const QString dict = QFileInfo(QString::fromStdString(dictPath)).absoluteFilePath();
    const lesson::LessonDictionary words(dictPath, dict);
    settings::Settings programSettings(QString::fromStdString(dir.file("Настройки.ini")));
    FixedClock clock;
    statistics::StatisticsCounter counter(path, QString(), clock, nullptr, kIdleMs);
    lesson::SpacedRepetition spaced(path, words, programSettings, kNow, kIdleMs);
    ASSERT_TRUE(spaced.ready()) << spaced.problem().toStdString();
    counter.countShown(dict);

    ASSERT_TRUE(letGo());
    ASSERT_TRUE(spaced.answer(0, true, kNow));
    counter.countShown(dict);
    EXPECT_TRUE(counter.failure().isEmpty()) << counter.failure().toStdString();

    ASSERT_TRUE(letGo());
    progress::ProgressStore store(path, progress::ProgressStore::Access::ReadOnly);
    ASSERT_EQ(store.words(dict).size(), 1u);
    const auto days = store.daily();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].shown, 2);
}
