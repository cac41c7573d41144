// The "Статистика" window: the last 30 days as a bar chart, the days practised and each dictionary's totals; the share remembered, the words due ahead and each dictionary's new, learning and known words.
#include "statistics/StatisticsWindow.h"

#include "desktop/Fonts.h"
#include "desktop/Persistence.h"
#include "desktop/ProgramIcon.h"
#include "files/ModuleLoader.h"
#include "settings/SettingsTable.h"
#include "statistics/ChartModule.h"
#include "statistics/ChartSummary.h"
#include "statistics/PracticeStrip.h"
#include "statistics/StatisticsCounter.h"
#include "progress/ProgressStore.h"

#include <QHeaderView>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace statistics {

namespace {

QTableWidgetItem *number(long long n)
{
    auto *item = new QTableWidgetItem(QString::number(n));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// A read-only table of a dictionary column and columns of figures.
QTableWidget *table(const QStringList &columns, const QString &name, QWidget *parent)
{
    auto *t = new QTableWidget(0, int(columns.size()), parent);
    t->setHorizontalHeaderLabels(columns);
    t->verticalHeader()->hide();
    t->setAccessibleName(name);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setTextElideMode(Qt::ElideMiddle);
    t->setWordWrap(false);
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < columns.size(); ++c)
        t->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    return t;
}

QTableWidgetItem *dictionaryItem(const QString &path)
{
    auto *name = new QTableWidgetItem(path);
    name->setToolTip(path);
    return name;
}

// An empty area a chart goes into once the module is loaded.
QWidget *chartArea(QWidget *parent)
{
    auto *area = new QWidget(parent);
    area->setMinimumHeight(180);
    auto *lay = new QVBoxLayout(area);
    lay->setContentsMargins(0, 0, 0, 0);
    return area;
}

// A chart's figures in words, on the view and on the drawing area within
// it, which takes the focus.
void describe(QWidget *chart, const QString &summary)
{
    chart->setAccessibleDescription(summary);
    if (auto *view = qobject_cast<QAbstractScrollArea *>(chart))
        view->viewport()->setAccessibleDescription(summary);
}

} // namespace

charts::Module *StatisticsWindow::module(QString *error)
{
    return m_charts.module<charts::Module>(charts::kEntryPoint, error);
}

StatisticsWindow::StatisticsWindow(QWidget *owner, StatisticsCounter *counter, files::ModuleLoader &charts,
                                   const settings::Settings &programSettings)
    : QWidget(owner, Qt::Window), m_counter(counter), m_charts(charts), m_settings(programSettings)
{
    setWindowTitle(QStringLiteral("Статистика"));
    setWindowIcon(desktop::programIcon());
    setFont(desktop::msSansSerif(8));
    setMinimumSize(360, 320);
    setGeometry(60, 80, 640, 600);
    hide();

    m_pages = new QTabWidget(this);
    m_pages->setAccessibleName(QStringLiteral("Разделы статистики"));

    auto *days = new QWidget(m_pages);
    m_caption = new QLabel(
        QStringLiteral("Последние %1 дней: слова, показанные за день, и открытые переводы").arg(kDays), days);
    m_chartArea = chartArea(days);
    auto *stripCaption =
        new QLabel(QStringLiteral("Дни занятий за %1 недель (чем темнее, тем больше слов):").arg(PracticeStrip::kWeeks),
                   days);
    m_strip = new PracticeStrip(days);
    auto *totalsCaption = new QLabel(QStringLiteral("Всего по словарям:"), days);
    m_totals = table({QStringLiteral("Словарь"), QStringLiteral("Показано слов"), QStringLiteral("Открыто переводов")},
                     QStringLiteral("Всего по словарям"), days);
    auto *daysLay = new QVBoxLayout(days);
    daysLay->addWidget(m_caption);
    daysLay->addWidget(m_chartArea, 3);
    daysLay->addWidget(stripCaption);
    daysLay->addWidget(m_strip);
    daysLay->addWidget(totalsCaption);
    daysLay->addWidget(m_totals, 1);
    m_pages->addTab(days, QStringLiteral("Занятия"));

    auto *review = new QWidget(m_pages);
    m_retention = new QLabel(review);
    m_retention->setWordWrap(true);
    m_retention->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *forecastCaption =
        new QLabel(QStringLiteral("Слова, которые придёт пора повторить, на %1 дней вперёд:").arg(kDays), review);
    m_forecastArea = chartArea(review);
    auto *progressCaption = new QLabel(QStringLiteral("Слова по словарям (известны — помнятся три недели и дольше):"), review);
    progressCaption->setWordWrap(true);
    m_progress = table({QStringLiteral("Словарь"), QStringLiteral("Новые"), QStringLiteral("Изучаются"),
                        QStringLiteral("Известны")},
                       QStringLiteral("Слова по словарям"), review);
    auto *reviewLay = new QVBoxLayout(review);
    reviewLay->addWidget(m_retention);
    reviewLay->addWidget(forecastCaption);
    reviewLay->addWidget(m_forecastArea, 3);
    reviewLay->addWidget(progressCaption);
    reviewLay->addWidget(m_progress, 1);
    m_pages->addTab(review, QStringLiteral("Повторение"));

    m_notice = new QLabel(this);
    m_notice->setWordWrap(true);
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_notice->hide();

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_pages, 1);
    lay->addWidget(m_notice);

    desktop::loadPersistence(this, m_settings, settings::kStatisticsPlace);
}

StatisticsWindow::~StatisticsWindow() { savePlace(); }

void StatisticsWindow::savePlace()
{
    if (m_shown)
        desktop::savePersistence(this, m_settings, settings::kStatisticsPlace);
}

void StatisticsWindow::showWindow()
{
    refresh();
    m_shown = true;
    show();
    raise();
    activateWindow();
}

QString StatisticsWindow::makeCharts()
{
    if (m_chart)
        return {};
    QString error;
    charts::Module *m = module(&error);
    if (!m)
        return QStringLiteral("Диаграммы показать нельзя: не загружен модуль диаграмм (%1).").arg(error);
    const auto place = [](QWidget *chart, QWidget *area, const QString &name) {
        area->layout()->addWidget(chart);
        chart->setAccessibleName(name);
        if (auto *view = qobject_cast<QAbstractScrollArea *>(chart))
            view->viewport()->setAccessibleName(name);
    };
    m_chart = m->createChart(m_chartArea, {charts::kShownSeries, charts::kRevealedSeries});
    place(m_chart, m_chartArea, QStringLiteral("График за последние %1 дней").arg(kDays));
    m_forecast = m->createChart(m_forecastArea, {charts::kDueSeries});
    place(m_forecast, m_forecastArea, QStringLiteral("Прогноз повторений на %1 дней").arg(kDays));
    return {};
}

void StatisticsWindow::refresh()
{
    QStringList notices;
    if (const QString why = makeCharts(); !why.isEmpty())
        notices << why;

    const Tally tally = m_counter->tally();
    if (!m_counter->failure().isEmpty())
        notices << m_counter->failure();
    if (!m_counter->importProblem().isEmpty())
        notices << m_counter->importProblem();
    if (tally.empty() && m_counter->failure().isEmpty())
        notices << QStringLiteral("Пока ничего не сосчитано: счёт начнётся с первого показанного слова.");

    const QDate today = m_counter->today();
    if (m_chart) {
        QStringList days;
        QList<qreal> shown, revealed;
        const std::vector<DayCounts> last = lastDays(tally, today, kDays);
        describe(m_chart, chartSummary(last));
        for (const DayCounts &d : last) {
            days << d.day.toString(QStringLiteral("dd.MM"));
            shown << qreal(d.counts.shown);
            revealed << qreal(d.counts.revealed);
        }
        module()->setBars(m_chart, days, {shown, revealed});
    }

    std::map<QDate, long long> byDay;
    for (const auto &[key, counts] : tally)
        byDay[key.first] += counts.shown;
    m_strip->setDays(byDay, today);

    const std::vector<DictionaryCounts> totals = totalsByDictionary(tally);
    m_totals->setRowCount(int(totals.size()));
    for (int row = 0; row < int(totals.size()); ++row) {
        const DictionaryCounts &t = totals[size_t(row)];
        m_totals->setItem(row, 0, dictionaryItem(t.dictionary));
        m_totals->setItem(row, 1, number(t.counts.shown));
        m_totals->setItem(row, 2, number(t.counts.revealed));
    }

    showProgress();

    notices.removeDuplicates();
    m_notice->setText(notices.join(u'\n'));
    m_notice->setVisible(!notices.isEmpty());
}

void StatisticsWindow::showProgress()
{
    progress::ProgressStore *store = m_counter->store();
    const QDateTime now = m_counter->now();
    const progress::ProgressStore::Retention r =
        store ? store->retention(now.addDays(-kDays), now) : progress::ProgressStore::Retention{};
    m_retention->setText(retentionText(r.due, r.known, kDays));

    const std::vector<qint64> due = store ? store->forecast(now, kDays) : std::vector<qint64>(size_t(kDays), 0);
    if (m_forecast) {
        QStringList days;
        QList<qreal> values;
        std::vector<long long> counts;
        for (int i = 0; i < kDays; ++i) {
            days << now.date().addDays(i).toString(QStringLiteral("dd.MM"));
            values << qreal(due[size_t(i)]);
            counts.push_back(due[size_t(i)]);
        }
        describe(m_forecast, forecastSummary(now.date(), counts));
        module()->setBars(m_forecast, days, {values});
    }

    const std::vector<progress::ProgressStore::DictionarySummary> rows =
        store ? store->dictionaries() : std::vector<progress::ProgressStore::DictionarySummary>{};
    m_progress->setRowCount(int(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row) {
        const progress::ProgressStore::DictionarySummary &d = rows[size_t(row)];
        m_progress->setItem(row, 0, dictionaryItem(d.dictionary));
        if (d.fresh >= 0) {
            m_progress->setItem(row, 1, number(d.fresh));
        } else {
            auto *unknown = new QTableWidgetItem(QStringLiteral("—"));
            unknown->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            unknown->setToolTip(QStringLiteral("Сколько слов в словаре, станет известно на следующем уроке по нему "
                                               "с интервальным повторением."));
            m_progress->setItem(row, 1, unknown);
        }
        m_progress->setItem(row, 2, number(d.learning));
        m_progress->setItem(row, 3, number(d.known));
    }
}

} // namespace statistics
