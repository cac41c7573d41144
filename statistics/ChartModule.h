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

// The series of the days' chart, in this order.
inline const QString kShownSeries = QStringLiteral("Показано слов");
inline const QString kRevealedSeries = QStringLiteral("Открыто переводов");
// The one series of the forecast.
inline const QString kDueSeries = QStringLiteral("Слов к повторению");

class Module {
public:
    virtual ~Module() = default;
    // An empty bar chart (a QChartView) with a series of each name, in
    // parent, each in a colour of its own.
    virtual QWidget *createChart(QWidget *parent, const QStringList &series) = 0;
    // The bars: one category a day, and for each series (in the order
    // given) its value on each day.
    virtual void setBars(QWidget *chart, const QStringList &categories, const QList<QList<qreal>> &values) = 0;
};

using EntryPoint = Module *(*)();

} // namespace statistics::charts
