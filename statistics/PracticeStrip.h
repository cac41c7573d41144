// The days practised as a strip of squares, a column a week, darker for more words that day.
#pragma once
#include <QDate>
#include <QWidget>
#include <map>

namespace statistics {

// The last kWeeks weeks up to today's, Monday at the top of each column;
// a day without words is pale, a day with words green, the darker the more
// of them (by quarters of the busiest day). Each square's tooltip gives its
// day and words; a screen reader hears the whole strip in words.
class PracticeStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWeeks = 26;

    explicit PracticeStrip(QWidget *parent = nullptr);
    // The words shown each day (days without any may be left out), and today.
    void setDays(const std::map<QDate, long long> &shown, QDate today);

    // The first day of the strip (a Monday) and the days practised in it.
    QDate firstDay() const { return m_first; }
    int daysPractised() const;
    // The shade of a day, 0 (none) to 4 (the busiest quarter); -1 outside the strip.
    int shadeOf(QDate day) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *e) override;
    bool event(QEvent *e) override;

private:
    QRect cellOf(QDate day) const;
    QDate dayAt(QPoint p) const;

    std::map<QDate, long long> m_shown;
    QDate m_today;
    QDate m_first;
    long long m_most = 0;
};

} // namespace statistics
