// The module that draws the statistics chart with Qt Charts: two bar series over the days.
#include "statistics/ChartModule.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace statistics::charts {

namespace {

class ChartsModule : public Module {
public:
    QWidget *createChart(QWidget *parent) override
    {
        auto *chart = new QChart;
        chart->setAnimationOptions(QChart::NoAnimation);
        chart->legend()->setAlignment(Qt::AlignBottom);
        auto *series = new QBarSeries(chart);
        auto *shown = new QBarSet(kShownSeries, series);
        auto *revealed = new QBarSet(kRevealedSeries, series);
        shown->setColor(QColor(0x33, 0x66, 0xcc));
        revealed->setColor(QColor(0xee, 0x99, 0x22));
        series->append(shown);
        series->append(revealed);
        chart->addSeries(series);
        auto *days = new QBarCategoryAxis(chart);
        days->setLabelsAngle(-90);
        days->setTruncateLabels(false); // "16.12" whole, not "…"
        auto *values = new QValueAxis(chart);
        // Whole numbers from the value itself: "%d" would cut it to 32 bits and
        // show a count past 2^31 as a negative one.
        values->setLabelFormat(QStringLiteral("%.0f"));
        values->setMinorTickCount(0);
        chart->addAxis(days, Qt::AlignBottom);
        chart->addAxis(values, Qt::AlignLeft);
        series->attachAxis(days);
        series->attachAxis(values);
        auto *view = new QChartView(chart, parent);
        view->setRenderHint(QPainter::Antialiasing);
        return view;
    }

    void setBars(QWidget *w, const QStringList &categories, const QList<qreal> &shown,
                 const QList<qreal> &revealed) override
    {
        auto *view = qobject_cast<QChartView *>(w);
        if (!view || view->chart()->series().isEmpty())
            return;
        QChart *chart = view->chart();
        auto *series = static_cast<QBarSeries *>(chart->series().front());
        const QList<QBarSet *> sets = series->barSets();
        sets[0]->remove(0, sets[0]->count());
        sets[0]->append(shown);
        sets[1]->remove(0, sets[1]->count());
        sets[1]->append(revealed);
        auto *days = static_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).front());
        days->setCategories(categories);
        // Whole numbers on the value axis, at most ten steps of 1, 2, 5, 10, ...
        qreal top = 0;
        for (qreal v : shown + revealed)
            top = std::max(top, v);
        qreal step = 1;
        for (int i = 0; top / step > 10; ++i)
            step *= (i % 3 == 1) ? 2.5 : 2;
        const qreal max = std::max<qreal>(step, std::ceil(top / step) * step);
        auto *values = static_cast<QValueAxis *>(chart->axes(Qt::Vertical).front());
        values->setRange(0, max);
        values->setTickCount(int(max / step) + 1);
    }
};

} // namespace

} // namespace statistics::charts

extern "C" __attribute__((visibility("default"))) statistics::charts::Module *zauchnikChartsModule()
{
    static statistics::charts::ChartsModule module;
    return &module;
}
