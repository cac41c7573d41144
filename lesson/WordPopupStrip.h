// The bottom strip of the word pop-up: the counts line, "Новое слово" and "Закрыть", with spaced repetition "Не знаю" and "Знаю"; pressing it drags the window.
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
    QPushButton *knowButton() const { return m_know; }
    QPushButton *dontKnowButton() const { return m_dontKnow; }

public slots:
    // The counts line: "Всего слов: <count>; осталось: <rest>"; with spaced
    // repetition "Ждут: <rest> из <count>", the words due or new today.
    void setCounts(long long count, long long rest);
    // With spaced repetition: "Не знаю" and "Знаю" left of "Новое слово",
    // usable while the word on show has no answer yet; the counts line
    // keeps the room left of them (its whole text in its tooltip).
    void setAnswering(bool on);
    void setAnswerable(bool on);

signals:
    void closeClicked();
    void nextClicked();
    void knowClicked();
    void dontKnowClicked();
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
    QPushButton *m_know;
    QPushButton *m_dontKnow;
    bool m_answering = false;
    long long m_count = 0, m_rest = 0;
    bool m_counted = false; // a word's counts have been set
};

} // namespace lesson
