// A dictionary's progress as tab-separated text, read from the progress file without changing it.
#include "lesson/ProgressReport.h"
#include "progress/ProgressStore.h"
#include "support/TempDir.h"
#include "support/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using progress::Grade;
using progress::ProgressStore;
using testsupport::cp;
using testsupport::TempDir;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ProgressReportTest : public ::testing::Test {
protected:
    TempDir dir;
    const QString dictionary = QFileInfo(QString::fromStdString(
                                             dir.write("Слова.txt", cp("run\tбежать\r\nдом\thouse\r\nrun\tзапуск\r\nsea\tморе\r\n"))))
                                   .absoluteFilePath();
    const QString progressFile = QString::fromStdString(dir.file("Прогресс.sqlite"));
};

} // namespace

// No progress yet: every word new, a repeated word numbered; no file is made.
TEST_F(ProgressReportTest, WithoutProgressEveryWordIsNew)
{
    const lesson::ProgressReport report = lesson::progressReport(dictionary, progressFile);
    ASSERT_TRUE(report.problem.isEmpty()) << report.problem.toStdString();
    EXPECT_EQ(report.text.toStdString(), "слово\tсостояние\tсрок\tстабильность\tсложность\tответов\tзабыто\n"
                                         "run\tновое\t\t\t\t0\t0\n"
                                         "дом\tновое\t\t\t\t0\t0\n"
                                         "run#2\tновое\t\t\t\t0\t0\n"
                                         "sea\tновое\t\t\t\t0\t0\n");
    EXPECT_FALSE(QFileInfo::exists(progressFile));
}

// Answered words show their state, due time, memory and answers; a word
// answered on each due day becomes known once it lasts three weeks; the
// file is left exactly as it was.
TEST_F(ProgressReportTest, AnsweredWordsShowTheirStateAndTheFileIsOnlyRead)
{
    const progress::Fsrs fsrs;
    QDateTime now(QDate(2026, 3, 2), QTime(9, 10));
    {
        ProgressStore store(progressFile);
        ASSERT_TRUE(store.isOpen());
        ASSERT_TRUE(store.answer(dictionary, "дом", Grade::Again, now, fsrs));
        auto sea = store.answer(dictionary, "sea", Grade::Good, now, fsrs);
        while (sea && !progress::isKnown(sea->memory))
            sea = store.answer(dictionary, "sea", Grade::Good, sea->due, fsrs);
        ASSERT_TRUE(sea);
    }
    const QByteArray before = bytesOf(progressFile);
    const lesson::ProgressReport report = lesson::progressReport(dictionary, progressFile);
    ASSERT_TRUE(report.problem.isEmpty()) << report.problem.toStdString();
    EXPECT_EQ(bytesOf(progressFile), before);

    const QList<QByteArray> lines = report.text.split('\n');
    ASSERT_EQ(lines.size(), 6); // header, four words, and the last line's end
    const ProgressStore store(progressFile, ProgressStore::Access::ReadOnly);
    const auto dom = store.word(dictionary, "дом");
    const auto sea = store.word(dictionary, "sea");
    ASSERT_TRUE(dom && sea);
    EXPECT_EQ(lines[2], "дом\tизучается\t2026-03-03 09:10\t" + QByteArray::number(dom->memory.stability, 'f', 4) +
                            '\t' + QByteArray::number(dom->memory.difficulty, 'f', 4) + "\t1\t0")
        << lines[2].toStdString();
    EXPECT_TRUE(lines[4].startsWith("sea\tизвестно\t" + sea->due.toLocalTime().toString("yyyy-MM-dd HH:mm").toUtf8() + '\t'))
        << lines[4].toStdString();
    EXPECT_GE(sea->memory.stability, 21.0);
    EXPECT_EQ(lines[1], "run\tновое\t\t\t\t0\t0");
}

// What cannot be read is told, and a damaged progress file stays where it is.
TEST_F(ProgressReportTest, WhatCannotBeReadIsToldAndLeftAlone)
{
    EXPECT_TRUE(lesson::progressReport(QString::fromStdString(dir.file("нет.txt")), progressFile)
                    .problem.contains("нет"));
    const QString empty = QString::fromStdString(dir.write("Пусто.txt", "no tab here\r\n"));
    EXPECT_TRUE(lesson::progressReport(empty, progressFile).problem.contains("нет слов"));

    testsupport::writeAll(progressFile.toStdString(), std::string(4096, 'x'));
    const lesson::ProgressReport report = lesson::progressReport(dictionary, progressFile);
    EXPECT_TRUE(report.problem.contains("не является базой данных SQLite")) << report.problem.toStdString();
    EXPECT_TRUE(report.text.isEmpty());
    EXPECT_EQ(bytesOf(progressFile), QByteArray(4096, 'x'));
    EXPECT_EQ(QFileInfo(progressFile).dir().entryList(QDir::Files).size(), 3); // nothing moved aside
}
