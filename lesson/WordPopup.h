// The pop-up window that shows one word of a lesson.
#pragma once
#include <QByteArray>
#include <QWidget>

namespace lesson {
class WordPopupStrip;
}

namespace platform {
class HtmlView;
}

namespace lesson {

// A frameless tool window that stays above the others and has no taskbar
// entry. Its thin border resizes it; pressing the strip or the counts line
// moves it. The web view inside starts with the first word, so the web
// engine costs nothing until a lesson shows something.
class WordPopup : public QWidget {
    Q_OBJECT
public:
    explicit WordPopup(QWidget *owner);
    ~WordPopup() override;

    platform::HtmlView *view = nullptr;
    WordPopupStrip *strip = nullptr;

    // The border that resizes the window, in pixels.
    static constexpr int kBorder = 3;
    // Which edges a point of the window (in its own coordinates) would resize.
    Qt::Edges edgesAt(const QPoint &p) const;

public slots:
    // folder: the dictionary's, whose pictures the word may show.
    void doShowWord(const QByteArray &html, const QByteArray &charset, const QString &folder = {});

signals:
    void onNextWord();
    void onClosed();

protected:
    void closeEvent(QCloseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void doClose();
    void startMove();
};

} // namespace lesson
