// What the statistics window asks of Qt Charts, which lives in a module of its own (zauchnik-charts.so) loaded when the window first opens.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Qt Charts brings OpenGL with it; linked into the program, it would be loaded
// at every start for a window that is opened now and then. So the window loads
// this module the first time it shows. Only these interfaces cross over.
namespace statistics::charts {

inline constexpr char kModuleFileName[] = "zauchnik-charts.so";
inline constexpr char kEntryPoint[] = "zauchnikChartsModule";

// The two series of the chart, in this order.
inline const QString kShownSeries = QStringLiteral("Показано слов");
inline const QString kRevealedSeries = QStringLiteral("Открыто переводов");

class Module {
public:
    virtual ~Module() = default;
    // An empty bar chart (a QChartView) with the two series, in parent.
    virtual QWidget *createChart(QWidget *parent) = 0;
    // The bars: one category a day, each with its two values.
    virtual void setBars(QWidget *chart, const QStringList &categories, const QList<qreal> &shown,
                         const QList<qreal> &revealed) = 0;
};

using EntryPoint = Module *(*)();

} // namespace statistics::charts
