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

    QLabel *countsLabel = nullptr;
    QPushButton *closeButton = nullptr;
    QPushButton *nextButton = nullptr;

public slots:
    // Rebuilds the counts line from dct_count and dct_rest.
    void doCounts();

signals:
    void onCloseClick();
    void onNextClick();
    // The strip's free area or the counts line was pressed.
    void onDragStart();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
};

} // namespace lesson
