// The pop-up window that shows one word of a lesson.
#pragma once
#include "lesson/Word.h"

#include <QWidget>

class QAction;
class QMenu;

namespace lesson {
class WordPopupStrip;
}

namespace desktop {
class Speech;
}
namespace settings {
class Settings;
}
namespace web {
class HtmlView;
class PageEngine;
}

namespace lesson {

// A frameless tool window that stays above the others, with no place in the
// task list, the pager or the task switcher. Its thin border resizes it;
// pressing the strip or the counts line moves it. The page inside is shown by
// a process of its own, started with the first word (or a little before a
// timed one) and ended once the window has been put away for a while, so a
// lesson costs little between words.
//
// A word the user asked for brings the keyboard to the window; one that came
// by itself leaves it where the user is typing. With the keyboard, the window
// answers Esc ("Закрыть"), Space, Right and N ("Новое слово"), Enter (the
// hidden translation, or else the next word), Ctrl+C (the word, copied) and
// the menu key, also while its page has the focus; Tab goes left to right.
// For a screen reader the window is a notification named with the word's
// text, told at each word and when the translation is revealed.
class WordPopup : public QWidget {
    Q_OBJECT
public:
    // pages: the web engine's source; speech: asked whether a word can be said.
    WordPopup(QWidget *owner, web::PageEngine &pages, desktop::Speech &speech,
              const settings::Settings &programSettings);
    ~WordPopup() override;

    web::HtmlView *view() const { return m_view; }
    WordPopupStrip *strip() const { return m_strip; }

    // The border that resizes the window, in pixels.
    static constexpr int kBorder = 3;
    // Which edges a point of the window (in its own coordinates) would resize.
    Qt::Edges edgesAt(const QPoint &p) const;
    // The right button's menu over the window's own parts (the strip, the
    // counts line, the border): "Произнести".
    QMenu *contextMenu() const { return m_contextMenu; }
    // The word on show; null when there is none.
    const Word *word() const { return m_hasWord ? &m_word : nullptr; }
    QAction *sayAction() const { return m_sayAction; }

    void setVisible(bool visible) override;

public slots:
    // The word's page replaces the last one, the counts line follows, and the
    // window comes to the front: with the keyboard when the word was asked
    // for, without it when it came by itself.
    void showWord(const lesson::Word &word);
    // Writes the window's place into the settings file (done again when it goes).
    void savePlace();
    // A word is due in about `ms` milliseconds (negative: none foreseen), so
    // the page can be ready for it.
    void expectWordIn(qint64 ms);
    // "Перевод" on the word's page, as if clicked: a hidden translation shows.
    void revealTranslation();
    // "Закрыть", as its button: a window on show is put away.
    void dismiss();
    // Spaced repetition: the strip's "Знаю" and "Не знаю" (and the keys 1
    // and 2) answer the word on show, once.
    void setAnswering(bool on);
    // "Знаю" (true) or "Не знаю", as its button: the word on show, if it is
    // still to be answered.
    void answer(bool known);

signals:
    // "Новое слово"
    void nextWordRequested();
    // "Закрыть": the window has been put away.
    void closed();
    // The word that leaves the window (for the next one, or put away) had
    // its hidden translation revealed; dictionary: the word's.
    void translationRevealed(const QString &dictionary);
    // "Произнести": the word shown, to be said aloud.
    void sayRequested(const lesson::Word &word);
    // The word on show was answered: known ("Знаю") or not.
    void answered(bool known);

protected:
    void closeEvent(QCloseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The keys, each a command of the window's own.
    void addKeys();
    void putAway();
    void startMove();
    // Enter: the page's "Перевод" is pressed where a translation is hidden; otherwise the next word.
    void revealOrNext();
    void answerKnown();
    void answerUnknown();
    // Ctrl+C: the side shown, as plain text.
    void copyWord();
    // The window's menu, where the pointer is.
    void openMenuAtPointer();
    // A key of the window's pressed while its page had the focus.
    void pageKey(QKeyCombination key);
    // Asks the page whether the current word's translation was revealed,
    // once per word, and says so when the answer comes.
    void checkRevealed();
    // The word as a screen reader reads it becomes the window's name, and
    // assistive technology is told (a notification, spoken as it comes).
    void tellReaders();

    desktop::Speech &m_speech;
    const settings::Settings &m_settings;
    web::HtmlView *m_view;
    WordPopupStrip *m_strip;
    QString m_dictionary;        // the current word's
    bool m_revealChecked = true; // its page was asked already (or there is none)
    QMenu *m_contextMenu;
    QAction *m_sayAction;
    Word m_word; // the one shown
    bool m_hasWord = false;
    bool m_translationShown = false; // revealed with the keyboard (Enter, the global key)
    bool m_pageReady = false;        // the word's page has loaded
    bool m_enterWaiting = false;     // Enter came before it had
    bool m_ending = false;           // being destroyed: late page answers are dropped
    bool m_answering = false;        // spaced repetition: the word is to be answered
    bool m_answered = false;         // the word on show has been answered
};

} // namespace lesson
