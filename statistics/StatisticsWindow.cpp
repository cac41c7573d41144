// The "Статистика" window: the last 30 days as a bar chart, and the totals of each dictionary.
#include "statistics/StatisticsWindow.h"

#include "desktop/Fonts.h"
#include "desktop/Persistence.h"
#include "desktop/ProgramIcon.h"
#include "files/FailureText.h"
#include "files/ModuleLoader.h"
#include "settings/SettingsTable.h"
#include "statistics/ChartModule.h"
#include "statistics/ChartSummary.h"
#include "statistics/Log.h"
#include "statistics/StatisticsCounter.h"

#include <QHeaderView>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLocale>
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
    setGeometry(60, 80, 640, 520);
    hide();

    m_caption = new QLabel(
        QStringLiteral("Последние %1 дней: слова, показанные за день, и открытые переводы").arg(kDays), this);
    m_chartArea = new QWidget(this);
    m_chartArea->setMinimumHeight(200);
    auto *chartLayout = new QVBoxLayout(m_chartArea);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    m_notice = new QLabel(this);
    m_notice->setWordWrap(true);
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_notice->hide();
    auto *totalsCaption = new QLabel(QStringLiteral("Всего по словарям:"), this);
    m_totals = new QTableWidget(0, 3, this);
    m_totals->setHorizontalHeaderLabels(
        {QStringLiteral("Словарь"), QStringLiteral("Показано слов"), QStringLiteral("Открыто переводов")});
    m_totals->verticalHeader()->hide();
    m_totals->setAccessibleName(QStringLiteral("Всего по словарям"));
    m_totals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_totals->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_totals->setTextElideMode(Qt::ElideMiddle);
    m_totals->setWordWrap(false);
    m_totals->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_totals->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_totals->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_caption);
    lay->addWidget(m_chartArea, 3);
    lay->addWidget(m_notice);
    lay->addWidget(totalsCaption);
    lay->addWidget(m_totals, 1);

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

void StatisticsWindow::refresh()
{
    QStringList notices;
    if (!m_chart) {
        QString error;
        if (charts::Module *m = module(&error)) {
            m_chart = m->createChart(m_chartArea);
            m_chartArea->layout()->addWidget(m_chart);
            m_chart->setAccessibleName(QStringLiteral("График за последние %1 дней").arg(kDays));
            if (auto *view = qobject_cast<QAbstractScrollArea *>(m_chart))
                view->viewport()->setAccessibleName(m_chart->accessibleName());
        } else {
            notices << QStringLiteral("Диаграмму показать нельзя: не загружен модуль диаграмм (%1).").arg(error);
        }
    }

    const files::Outcome<Tally> read = m_counter->log().read();
    if (!read) {
        notices << files::statisticsNotReadText(read.failure());
        if (notices.back() != m_readFailureLogged) // the log hears of it once, not at every refresh
            qCWarning(lcStatistics).noquote() << notices.back();
        m_readFailureLogged = notices.back();
    } else {
        m_readFailureLogged.clear();
    }
    if (!m_counter->failure().isEmpty())
        notices << m_counter->failure();
    static const Tally kNothing;
    const Tally &tally = read ? *read : kNothing;
    if (tally.empty() && read)
        notices << QStringLiteral("Пока ничего не сосчитано: счёт начнётся с первого показанного слова.");

    if (m_chart) {
        QStringList days;
        QList<qreal> shown, revealed;
        const std::vector<DayCounts> last = lastDays(tally, m_counter->today(), kDays);
        // A screen reader hears the chart's figures in words, on the view
        // and on the drawing area within it, which takes the focus.
        const QString summary = chartSummary(last);
        m_chart->setAccessibleDescription(summary);
        if (auto *view = qobject_cast<QAbstractScrollArea *>(m_chart))
            view->viewport()->setAccessibleDescription(summary);
        for (const DayCounts &d : last) {
            days << d.day.toString(QStringLiteral("dd.MM"));
            shown << qreal(d.counts.shown);
            revealed << qreal(d.counts.revealed);
        }
        module()->setBars(m_chart, days, shown, revealed);
    }

    const std::vector<DictionaryCounts> totals = totalsByDictionary(tally);
    m_totals->setRowCount(int(totals.size()));
    for (int row = 0; row < int(totals.size()); ++row) {
        const DictionaryCounts &t = totals[size_t(row)];
        auto *name = new QTableWidgetItem(t.dictionary);
        name->setToolTip(t.dictionary);
        m_totals->setItem(row, 0, name);
        m_totals->setItem(row, 1, number(t.counts.shown));
        m_totals->setItem(row, 2, number(t.counts.revealed));
    }

    notices.removeDuplicates(); // a thing in the file's place is said once, not read and not written
    m_notice->setText(notices.join(u'\n'));
    m_notice->setVisible(!notices.isEmpty());
}

} // namespace statistics
