// The "Статистика" window: the last 30 days as a bar chart, the days practised and each dictionary's totals; the share remembered, the words due ahead and each dictionary's new, learning and known words.
#pragma once
#include <QString>
#include <QWidget>

class QLabel;
class QTabWidget;
class QTableWidget;
namespace files {
class ModuleLoader;
}
namespace settings {
class Settings;
}

namespace statistics {

class PracticeStrip;
class StatisticsCounter;

namespace charts {
class Module;
}

class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    // counter: whose counts and progress are shown, and whose failures are told; charts:
    // the chart module, loaded when the window first shows.
    StatisticsWindow(QWidget *owner, StatisticsCounter *counter, files::ModuleLoader &charts,
                     const settings::Settings &settings);
    ~StatisticsWindow() override;

    static constexpr int kDays = 30;

    // Two pages: "Занятия" (the days' chart, the strip of days practised,
    // the totals) and "Повторение" (the share remembered, the forecast, the
    // words by dictionary).
    QTabWidget *pages() const { return m_pages; }
    // The charts (QChartViews from the chart module): the last 30 days, and
    // the words due on each of the next 30; null until the window was first
    // shown, and when the module could not be loaded.
    QWidget *chart() const { return m_chart; }
    QWidget *forecast() const { return m_forecast; }
    PracticeStrip *strip() const { return m_strip; }
    // Columns: the dictionary, words shown, translations revealed.
    QTableWidget *totals() const { return m_totals; }
    // Columns: the dictionary, new words, words being learnt, known words.
    QTableWidget *progress() const { return m_progress; }
    // The share of "Знаю" among answers to words that were due, over 30 days.
    QLabel *retention() const { return m_retention; }
    // What went wrong (the file, the module), or that nothing is counted yet.
    QLabel *notice() const { return m_notice; }

    // The chart module; null, with the reason, when it cannot be loaded.
    charts::Module *module(QString *error = nullptr);

public slots:
    // Reads the progress file afresh, shows the window and brings it to the front.
    void showWindow();
    // Reads the progress file afresh (also while the window is open and a word is counted).
    void refresh();
    // Writes the window's place into the settings file (done again when it
    // goes), once it has been opened.
    void savePlace();

private:
    // Makes the charts the first time the module is there; why not, when it is not.
    QString makeCharts();
    // The share remembered, the forecast and the words by dictionary.
    void showProgress();

    StatisticsCounter *m_counter;
    files::ModuleLoader &m_charts;
    const settings::Settings &m_settings;
    QTabWidget *m_pages;
    QLabel *m_caption;
    QWidget *m_chartArea;
    QWidget *m_chart = nullptr;
    PracticeStrip *m_strip;
    QLabel *m_notice;
    QTableWidget *m_totals;
    QLabel *m_retention;
    QWidget *m_forecastArea;
    QWidget *m_forecast = nullptr;
    QTableWidget *m_progress;
    bool m_shown = false;        // a window never opened keeps no place in the settings
};

} // namespace statistics
