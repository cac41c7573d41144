// The progress database on a full disk and on a read-only one: the answer fails with a Russian reason, nothing written before is lost, and answering goes on once there is room.
#include "progress/ProgressStore.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

#include <cstdio>
#include <gtest/gtest.h>

using progress::Fsrs;
using progress::Grade;
using progress::ProgressStore;

namespace {
const QString kDict = QStringLiteral("/home/user/Словари/Английский - основы.html");
const QDateTime kT0(QDate(2026, 3, 2), QTime(9, 0));
} // namespace

TEST(ProgressFaults, AFullDiskFailsTheAnswerLosesNothingAndRoomLetsItGoOn)
{
    testsupport::TempDir d;
    testsupport::SmallDisk disk(d.path(), "256k");
    NEED_MOUNT(disk);
    const Fsrs fsrs;
    const QString path = QString::fromStdString(d.file("Прогресс.sqlite"));
    ProgressStore store(path);
    ASSERT_TRUE(store.isOpen()) << store.problem().toStdString();
    ASSERT_TRUE(store.answer(kDict, "apple", Grade::Good, kT0, fsrs));
    disk.fill();
    bool failed = false;
    for (int i = 0; i < 2000 && !failed; ++i)
        failed = !store.answer(kDict, QStringLiteral("word %1 ").arg(i).repeated(20), Grade::Good, kT0, fsrs);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(store.problem().contains("Ответ не записан")) << store.problem().toStdString();
    EXPECT_TRUE(store.problem().contains("нет места")) << store.problem().toStdString();
    ASSERT_EQ(std::remove(d.file("filler").c_str()), 0);
    EXPECT_TRUE(store.answer(kDict, "apple", Grade::Good, kT0.addDays(3), fsrs)) << store.problem().toStdString();
    EXPECT_EQ(store.word(kDict, "apple")->reviews, 2);
}

TEST(ProgressFaults, AReadOnlyDiskIsToldAndTheFileLeftAsItIs)
{
    testsupport::TempDir d;
    testsupport::SmallDisk disk(d.path(), "1m");
    NEED_MOUNT(disk);
    const QString path = QString::fromStdString(d.file("Прогресс.sqlite"));
    {
        ProgressStore store(path);
        ASSERT_TRUE(store.answer(kDict, "apple", Grade::Good, kT0, Fsrs()));
    }
    const std::string before = testsupport::readAll(path.toStdString());
    ASSERT_TRUE(disk.makeReadOnly());
    ProgressStore store(path);
    EXPECT_FALSE(store.isOpen() && store.answer(kDict, "pear", Grade::Good, kT0, Fsrs()));
    EXPECT_FALSE(store.problem().isEmpty());
    EXPECT_TRUE(store.problem().contains("нельзя изменить")) << store.problem().toStdString();
    EXPECT_TRUE(store.problem().contains("Интервальное повторение выключено")) << store.problem().toStdString();
    EXPECT_TRUE(store.movedAside().isEmpty());
    EXPECT_EQ(testsupport::readAll(path.toStdString()), before);
}
