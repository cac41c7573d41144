// The "Статистика" window: the chart of the counted days, the days practised, the totals, the share remembered, the forecast, the words by dictionary, its menu items, counting in a lesson, its place.
#include "statistics/StatisticsWindow.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ProgramFolders.h"
#include "files/IniFile.h"
#include "files/ModuleLoader.h"
#include "lesson/LessonEngine.h"
#include "lesson/LessonMenu.h"
#include "lesson/WordPopup.h"
#include "statistics/ChartModule.h"
#include "statistics/PracticeStrip.h"
#include "statistics/StatisticsCounter.h"
#include "progress/ProgressStore.h"
#include "support/Doubles.h"
#include "support/Text.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using statistics::StatisticsCounter;
using statistics::StatisticsWindow;
using testsupport::cp;

namespace {

const QDate kToday(2026, 12, 16);

class Statistics : public testsupport::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        clock.time = QDateTime(kToday, QTime(12, 0));
    }
    std::string statsFile() const { return dir.file("Статистика.txt"); }
    QString progressFile() const { return QString::fromStdString(dir.file("Прогресс.sqlite")); }
    files::ModuleLoader charts{setup().chartsModule};
};

// What the chart shows: its categories and the values of its two bar sets.
struct Bars {
    QStringList days;
    QList<qreal> shown, revealed;
};

Bars barsOf(StatisticsWindow &w)
{
    Bars b;
    auto *view = qobject_cast<QChartView *>(w.chart());
    EXPECT_NE(view, nullptr);
    if (!view)
        return b;
    auto *series = qobject_cast<QBarSeries *>(view->chart()->series().value(0));
    EXPECT_NE(series, nullptr);
    const QList<QBarSet *> sets = series->barSets();
    EXPECT_EQ(sets.size(), 2);
    if (sets.size() != 2)
        return b;
    EXPECT_EQ(sets[0]->label(), "Показано слов");
    EXPECT_EQ(sets[1]->label(), "Открыто переводов");
    for (int i = 0; i < sets[0]->count(); ++i)
        b.shown << sets[0]->at(i);
    for (int i = 0; i < sets[1]->count(); ++i)
        b.revealed << sets[1]->at(i);
    if (auto *axis = qobject_cast<QBarCategoryAxis *>(view->chart()->axes(Qt::Horizontal).value(0)))
        b.days = axis->categories();
    return b;
}

// The totals table as text, row by row.
QList<QStringList> rowsOf(const QTableWidget *t)
{
    QList<QStringList> rows;
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < t->columnCount(); ++c)
            row << (t->item(r, c) ? t->item(r, c)->text() : QString());
        rows << row;
    }
    return rows;
}

TEST_F(Statistics, TheChartShowsTheLastThirtyDaysAndTheTableEachDictionarysTotals)
{
    dir.write("Статистика.txt", cp("2026-11-16\t40\t40\t/d/Старый.txt\r\n" // before the thirty days
                                   "2026-11-17\t1\t0\t/d/a.txt\r\n"        // the first of them
                                   "2026-12-14\t2\t1\t/d/a.txt\r\n"
                                   "2026-12-14\t5\t2\t/d/b.txt\r\n"
                                   "garbage\r\n"
                                   "2026-12-16\t1\t0\t/d/b.txt\r\n"
                                   "2026-12-16\t1\t1\t/d/b.txt\r\n" // the same day again: added
                                   "2026-12-16\t9\t9\t/d/b"));      // cut short: not counted
    StatisticsCounter counter(progressFile(), QString::fromStdString(statsFile()), clock);
    StatisticsWindow w(nullptr, &counter, charts, settingsFile);
    w.showWindow();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Статистика");
    EXPECT_FALSE(w.notice()->isVisible());

    Bars b = barsOf(w);
    ASSERT_EQ(b.days.size(), 30);
    EXPECT_EQ(b.days.front(), "17.11");
    EXPECT_EQ(b.days[27], "14.12");
    EXPECT_EQ(b.days.back(), "16.12");
    QList<qreal> shown(30, 0), revealed(30, 0);
    shown[0] = 1;
    shown[27] = 7, revealed[27] = 3;
    shown[29] = 2, revealed[29] = 1;
    EXPECT_EQ(b.shown, shown);
    EXPECT_EQ(b.revealed, revealed);

    EXPECT_EQ(rowsOf(w.totals()),
              (QList<QStringList>{{"/d/Старый.txt", "40", "40"}, {"/d/b.txt", "7", "3"}, {"/d/a.txt", "3", "1"}}));
    // The strip: four days with words, the busiest (40) darkest, today's 2 palest of those.
    EXPECT_EQ(w.strip()->daysPractised(), 4);
    EXPECT_EQ(w.strip()->shadeOf(QDate(2026, 11, 16)), 4);
    EXPECT_EQ(w.strip()->shadeOf(kToday), 1);
    EXPECT_EQ(w.strip()->shadeOf(QDate(2026, 12, 15)), 0);
    EXPECT_EQ(w.strip()->firstDay().dayOfWeek(), 1);
    EXPECT_TRUE(w.strip()->accessibleDescription().contains("занятия были в 4 из"))
        << w.strip()->accessibleDescription().toStdString();

    // A word counted now is there when the window reads the file again.
    counter.countShown("/d/a.txt");
    w.refresh();
    b = barsOf(w);
    EXPECT_EQ(b.shown.value(29), 3);
    EXPECT_EQ(rowsOf(w.totals()).value(2), (QStringList{"/d/a.txt", "4", "1"}));
}

// Counts past what 32 bits hold reach the chart whole: the bars carry them,
// and no label of the value axis turns negative.
TEST_F(Statistics, CountsPastTwoToTheThirtyFirstStayPositiveOnTheAxis)
{
    const long long big = 3'000'000'000LL, bigger = 5'000'000'123LL;
    dir.write("Статистика.txt", "2026-12-15\t" + std::to_string(big) + "\t" + std::to_string(big / 2) +
                                    "\t/d/a.txt\r\n2026-12-16\t" + std::to_string(bigger) + "\t0\t/d/a.txt\r\n");
    StatisticsCounter counter(progressFile(), QString::fromStdString(statsFile()), clock);
    StatisticsWindow w(nullptr, &counter, charts, settingsFile);
    w.showWindow();
    const Bars b = barsOf(w);
    ASSERT_EQ(b.shown.size(), 30);
    EXPECT_EQ(b.shown[28], qreal(big));
    EXPECT_EQ(b.revealed[28], qreal(big / 2));
    EXPECT_EQ(b.shown[29], qreal(bigger));
    EXPECT_EQ(rowsOf(w.totals()).value(0),
              (QStringList{"/d/a.txt", QString::number(big + bigger), QString::number(big / 2)}));

    auto *view = qobject_cast<QChartView *>(w.chart());
    ASSERT_NE(view, nullptr);
    auto *axis = qobject_cast<QValueAxis *>(view->chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_GE(axis->max(), qreal(bigger));
    EXPECT_EQ(axis->min(), 0);
    // The labels as drawn.
    view->grab();
    QStringList labels;
    for (QGraphicsItem *item : view->scene()->items()) {
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            labels << text->toPlainText();
        else if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item))
            labels << simple->text();
    }
    double highest = 0;
    int numbers = 0;
    for (const QString &label : labels) {
        bool isNumber = false;
        const double v = label.toDouble(&isNumber);
        if (!isNumber || label.contains(u'.')) // a day ("16.12") or no number
            continue;
        ++numbers;
        EXPECT_GE(v, 0) << label.toStdString();
        highest = std::max(highest, v);
    }
    EXPECT_GT(numbers, 2) << labels.join(", ").toStdString();
    EXPECT_GE(highest, double(bigger)) << labels.join(", ").toStdString();
}

TEST_F(Statistics, NothingCountedOrAFileThatCannotBeReadIsSaid)
{
    StatisticsCounter counter(progressFile(), QString::fromStdString(statsFile()), clock);
    StatisticsWindow w(nullptr, &counter, charts, settingsFile);
    w.showWindow();
    EXPECT_TRUE(w.notice()->isVisible());
    EXPECT_EQ(w.notice()->text(), "Пока ничего не сосчитано: счёт начнётся с первого показанного слова.");
    EXPECT_EQ(barsOf(w).shown, QList<qreal>(30, 0));
    EXPECT_EQ(w.totals()->rowCount(), 0);

    // A folder in the progress file's place: not touched, and that is said once.
    const QString elsewhere = QString::fromStdString(dir.file("Другой.sqlite"));
    ASSERT_EQ(::mkdir(elsewhere.toLocal8Bit().constData(), 0755), 0);
    StatisticsCounter blocked(elsewhere, {}, clock);
    StatisticsWindow other(nullptr, &blocked, charts, settingsFile);
    blocked.countShown("/d/a.txt");
    other.showWindow();
    EXPECT_EQ(other.notice()->text(), QStringLiteral("Статистика не ведётся: На месте файла прогресса «%1» — папка. "
                                                     "Интервальное повторение выключено.")
                                          .arg(elsewhere));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.toStdString()));
    EXPECT_EQ(other.totals()->rowCount(), 0);
    EXPECT_TRUE(dialogs.messages.empty()); // no box in the middle of a lesson
}

// A lesson's words are counted as they show, a revealed translation when the
// pop-up says so, and both menu items open the window, which follows along.
TEST_F(Statistics, ALessonIsCountedAndTheMenuItemsOpenTheWindow)
{
    writeSettings(cp("[Настройки времени]\r\nПоказ=2\r\n"));
    const QString dict = QString::fromStdString(dir.write("Мой словарь.txt", cp("apple\tяблоко\r\npear\tгруша\r\n")));
    app::Program mProgram(services(), folders, setup());
    app::MainWindow &m = mProgram.mainWindow();
    // The words' pages are not drawn here (the pop-up's own tests do that under X).
    QObject::disconnect(mProgram.engine(), &lesson::LessonEngine::wordPicked, mProgram.popupWindow(),
                        &lesson::WordPopup::showWord);
    EXPECT_EQ(mProgram.statisticsWindow(), nullptr); // made when first opened
    mProgram.engine()->start(dict);
    ASSERT_TRUE(mProgram.engine()->inLesson());
    mProgram.engine()->showNextWord();
    mProgram.engine()->showNextWord();
    emit mProgram.popupWindow()->translationRevealed(QFileInfo(dict).absoluteFilePath());
    EXPECT_EQ(StatisticsCounter(progressFile(), {}, clock).tally(),
              (statistics::Tally{{{kToday, QFileInfo(dict).absoluteFilePath()}, {2, 1}}}));

    QAction *trayItem = mProgram.engine()->lessonMenu()->statisticsAction();
    ASSERT_EQ(trayItem->text(), "Статистика");
    trayItem->trigger();
    StatisticsWindow *w = mProgram.statisticsWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(rowsOf(w->totals()), (QList<QStringList>{{QFileInfo(dict).absoluteFilePath(), "2", "1"}}));

    // The open window follows the lesson.
    mProgram.engine()->endLesson();
    mProgram.engine()->start(dict);
    mProgram.engine()->showNextWord();
    EXPECT_EQ(rowsOf(w->totals()).value(0).value(1), "3");
    EXPECT_EQ(barsOf(*w).shown.value(29), 3);

    w->hide();
    QAction *helpItem = m.helpMenu()->actions().back();
    ASSERT_EQ(helpItem->text(), "Статистика");
    helpItem->trigger();
    EXPECT_EQ(mProgram.statisticsWindow(), w);
    EXPECT_TRUE(w->isVisible());
}

// The window's place is kept in a section of its own, and only once the
// window has been opened: a user who never opens it finds his settings file
// as it always was.
TEST_F(Statistics, TheWindowKeepsItsPlaceInItsOwnSectionOnceOpened)
{
    {
        app::Program mProgram(services(), folders, setup());
    }
    EXPECT_EQ(settingsText().find(cp("Дополнительно")), std::string::npos);
    {
        app::Program mProgram(services(), folders, setup());
        mProgram.showStatistics();
        mProgram.statisticsWindow()->setGeometry(70, 80, 500, 400);
    }
    files::IniFile ini = settingsFile.file();
    EXPECT_EQ(ini.readInteger("Дополнительно", "Статистика ширина", -1), 500);
    EXPECT_EQ(ini.readInteger("Дополнительно", "Статистика высота", -1), 400);
    EXPECT_NE(ini.readString("Дополнительно", "Статистика слева"), "");
    EXPECT_NE(ini.readString("Дополнительно", "Статистика сверху"), "");
    app::Program againProgram(services(), folders, setup());
    againProgram.showStatistics();
    EXPECT_EQ(againProgram.statisticsWindow()->size(), QSize(500, 400));
}

// The page "Повторение": the share of "Знаю" on words that were due over 30
// days, the words due on each of the next 30 days, and each dictionary's
// new, learning and known words.
TEST_F(Statistics, TheReviewPageShowsTheShareRememberedTheForecastAndTheWordsByDictionary)
{
    const progress::Fsrs fsrs;
    const QDateTime start(kToday.addDays(-20), QTime(9, 0));
    {
        progress::ProgressStore store(progressFile());
        ASSERT_TRUE(store.setLineCount("/d/a.txt", 50));
        auto a = store.answer("/d/a.txt", "a", progress::Grade::Good, start, fsrs);
        a = store.answer("/d/a.txt", "a", progress::Grade::Good, a->due, fsrs); // on time, known
        auto b = store.answer("/d/a.txt", "b", progress::Grade::Good, start, fsrs);
        b = store.answer("/d/a.txt", "b", progress::Grade::Again, b->due, fsrs); // on time, forgotten
        ASSERT_TRUE(store.answer("/d/b.txt", "x", progress::Grade::Good, clock.time, fsrs));
    }
    StatisticsCounter counter(progressFile(), {}, clock);
    StatisticsWindow w(nullptr, &counter, charts, settingsFile);
    w.showWindow();
    EXPECT_EQ(w.pages()->count(), 2);
    EXPECT_EQ(w.pages()->tabText(1), "Повторение");
    EXPECT_EQ(w.retention()->text(), "Доля вспомненного за 30 дней: 50 % — «Знаю» в 1 из 2 повторений в срок.");
    EXPECT_EQ(rowsOf(w.progress()),
              (QList<QStringList>{{"/d/a.txt", "48", "2", "0"}, {"/d/b.txt", "—", "1", "0"}}));

    auto *view = qobject_cast<QChartView *>(w.forecast());
    ASSERT_NE(view, nullptr);
    auto *series = qobject_cast<QBarSeries *>(view->chart()->series().value(0));
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(series->barSets().size(), 1);
    const QBarSet *due = series->barSets()[0];
    EXPECT_EQ(due->label(), "Слов к повторению");
    ASSERT_EQ(due->count(), 30);
    qreal total = 0;
    for (int i = 0; i < due->count(); ++i)
        total += due->at(i);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(qobject_cast<QBarCategoryAxis *>(view->chart()->axes(Qt::Horizontal).value(0))->categories().value(0),
              "16.12");
    EXPECT_TRUE(w.forecast()->accessibleDescription().startsWith("На 30 дней вперёд: слов к повторению — 3"))
        << w.forecast()->accessibleDescription().toStdString();
}

TEST_F(Statistics, WithoutTheChartModuleTheWindowSaysWhyAndStillShowsTheTotals)
{
    const std::string file = dir.write("Статистика.txt", "2026-12-16\t4\t1\t/d/a.txt\r\n");
    files::ModuleLoader missing(QString::fromStdString(dir.file("zauchnik-charts.so")));
    StatisticsCounter counter(progressFile(), QString::fromStdString(file), clock);
    StatisticsWindow w(nullptr, &counter, missing, settingsFile);
    w.showWindow();
    EXPECT_EQ(w.chart(), nullptr);
    EXPECT_EQ(w.forecast(), nullptr);
    EXPECT_TRUE(w.notice()->text().startsWith("Диаграммы показать нельзя: не загружен модуль диаграмм"))
        << w.notice()->text().toStdString();
    EXPECT_EQ(rowsOf(w.totals()), (QList<QStringList>{{"/d/a.txt", "4", "1"}}));
}

} // namespace
