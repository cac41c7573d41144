// The pop-up window that shows one word of a lesson.
#pragma once
#include <QByteArray>
#include <QWidget>

class TClassChildForm_E6E5CC : public QWidget {
    Q_OBJECT
public:
    explicit TClassChildForm_E6E5CC(QWidget *owner);
    ~TClassChildForm_E6E5CC() override;

public slots:
    void doShowWord(const QByteArray &html, const QByteArray &charset);

signals:
    void onNextWord();
    void onClosed();
};
