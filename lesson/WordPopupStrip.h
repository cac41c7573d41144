// The bottom strip of the word pop-up: the counts line, "Новое слово" and "Закрыть"; pressing it drags the window.
#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

namespace lesson {

class WordPopupStrip : public QWidget {
    Q_OBJECT
public:
    explicit WordPopupStrip(QWidget *parent);

    QLabel *countsLabel() const { return m_counts; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *nextButton() const { return m_next; }

public slots:
    // The counts line: "Всего слов: <count>; осталось: <rest>".
    void setCounts(long long count, long long rest);

signals:
    void closeClicked();
    void nextClicked();
    // The strip's free area or the counts line was pressed.
    void dragStarted();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QLabel *m_counts;
    QPushButton *m_close;
    QPushButton *m_next;
};

} // namespace lesson
