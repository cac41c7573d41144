// The module that draws the statistics charts with Qt Charts: bar series over the days.
#include "statistics/ChartModule.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <algorithm>
#include <iterator>
#include <cmath>

namespace statistics::charts {

namespace {

class ChartsModule : public Module {
public:
    QWidget *createChart(QWidget *parent, const QStringList &names) override
    {
        static const QColor kColours[] = {QColor(0x33, 0x66, 0xcc), QColor(0xee, 0x99, 0x22), QColor(0x33, 0x99, 0x55)};
        auto *chart = new QChart;
        chart->setAnimationOptions(QChart::NoAnimation);
        chart->legend()->setAlignment(Qt::AlignBottom);
        auto *series = new QBarSeries(chart);
        for (qsizetype i = 0; i < names.size(); ++i) {
            auto *set = new QBarSet(names[i], series);
            set->setColor(kColours[size_t(i) % std::size(kColours)]);
            series->append(set);
        }
        chart->addSeries(series);
        auto *days = new QBarCategoryAxis(chart);
        days->setLabelsAngle(-90);
        days->setTruncateLabels(false); // "16.12" whole, not "…"
        auto *values = new QValueAxis(chart);
        // Whole numbers from the value itself: "%d" would cut it to 32 bits and
        // show a count past 2^31 as a negative one.
        values->setLabelFormat(QStringLiteral("%.0f"));
        values->setMinorTickCount(0);
        values->setTruncateLabels(false); // a short chart still shows its figures whole
        chart->addAxis(days, Qt::AlignBottom);
        chart->addAxis(values, Qt::AlignLeft);
        series->attachAxis(days);
        series->attachAxis(values);
        auto *view = new QChartView(chart, parent);
        view->setRenderHint(QPainter::Antialiasing);
        return view;
    }

    void setBars(QWidget *w, const QStringList &categories, const QList<QList<qreal>> &values) override
    {
        auto *view = qobject_cast<QChartView *>(w);
        if (!view || view->chart()->series().isEmpty())
            return;
        QChart *chart = view->chart();
        auto *series = static_cast<QBarSeries *>(chart->series().front());
        const QList<QBarSet *> sets = series->barSets();
        qreal top = 0;
        for (qsizetype i = 0; i < sets.size() && i < values.size(); ++i) {
            sets[i]->remove(0, sets[i]->count());
            sets[i]->append(values[i]);
            for (qreal v : values[i])
                top = std::max(top, v);
        }
        auto *days = static_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).front());
        days->setCategories(categories);
        // Whole numbers on the value axis, at most ten steps of 1, 2, 5, 10, ...
        qreal step = 1;
        for (int i = 0; top / step > 10; ++i)
            step *= (i % 3 == 1) ? 2.5 : 2;
        const qreal max = std::max<qreal>(step, std::ceil(top / step) * step);
        auto *axis = static_cast<QValueAxis *>(chart->axes(Qt::Vertical).front());
        axis->setRange(0, max);
        axis->setTickCount(int(max / step) + 1);
    }
};

} // namespace

} // namespace statistics::charts

extern "C" __attribute__((visibility("default"))) statistics::charts::Module *zauchnikChartsModule()
{
    static statistics::charts::ChartsModule module;
    return &module;
}
