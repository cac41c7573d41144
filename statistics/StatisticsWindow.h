// The "Статистика" window: the last 30 days as a bar chart, and the totals of each dictionary.
#pragma once
#include <QString>
#include <QWidget>

class QLabel;
class QTableWidget;
namespace files {
class ModuleLoader;
}
namespace settings {
class Settings;
}

namespace statistics {

class StatisticsCounter;

namespace charts {
class Module;
}

class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    // counter: whose file is shown, and whose failures are told; charts:
    // the chart module, loaded when the window first shows.
    StatisticsWindow(QWidget *owner, StatisticsCounter *counter, files::ModuleLoader &charts,
                     const settings::Settings &settings);
    ~StatisticsWindow() override;

    static constexpr int kDays = 30;

    // The chart (a QChartView from the chart module); null until the window
    // was first shown, and when the module could not be loaded.
    QWidget *chart() const { return m_chart; }
    // Columns: the dictionary, words shown, translations revealed.
    QTableWidget *totals() const { return m_totals; }
    // What went wrong (the file, the module), or that nothing is counted yet.
    QLabel *notice() const { return m_notice; }

    // The chart module; null, with the reason, when it cannot be loaded.
    charts::Module *module(QString *error = nullptr);

public slots:
    // Reads the file afresh, shows the window and brings it to the front.
    void showWindow();
    // Reads the file afresh (also while the window is open and a word is counted).
    void refresh();
    // Writes the window's place into the settings file (done again when it
    // goes), once it has been opened.
    void savePlace();

private:
    StatisticsCounter *m_counter;
    files::ModuleLoader &m_charts;
    const settings::Settings &m_settings;
    QLabel *m_caption;
    QWidget *m_chartArea;
    QWidget *m_chart = nullptr;
    QLabel *m_notice;
    QTableWidget *m_totals;
    bool m_shown = false;        // a window never opened keeps no place in the settings
    QString m_readFailureLogged; // the last failure to read the file that went to the log
};

} // namespace statistics
