// The pop-up window that shows one word of a lesson.
#include "lesson/WordPopup.h"

#include "desktop/Fonts.h"
#include "desktop/Persistence.h"
#include "desktop/Speech.h"
#include "desktop/X11WindowHints.h"
#include "lesson/WordPopupStrip.h"
#include "lesson/WordReading.h"
#include "lesson/WordSpeaker.h"
#include "settings/SettingsTable.h"
#include "web/HtmlView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace lesson {

namespace {

// The window as assistive technology sees it: a notification, which screen
// readers speak as it comes, named with the word.
QAccessibleInterface *popupAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("lesson::WordPopup") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

WordPopup::WordPopup(QWidget *owner, web::PageEngine &pages, desktop::Speech &speech,
                     const settings::Settings &programSettings)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_speech(speech),
      m_settings(programSettings)
{
    setWindowTitle(QStringLiteral("popup"));
    static const bool factory = (QAccessible::installFactory(popupAccessible), true);
    (void)factory;
    setAccessibleDescription(QStringLiteral("Слово урока"));
    setFont(desktop::msSansSerif(8));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setMouseTracking(true);
    setMinimumSize(2 * kBorder + 170, 2 * kBorder + 40);
    // The keys come to the window itself, never to a button a stray key would
    // press; a click on its border or strip brings them back from the page.
    setFocusPolicy(Qt::ClickFocus);
    addKeys();

    web::ViewOptions pageOptions;
    pageOptions.ownProcess = true;
    // A right click on the word opens the pop-up's own menu, as on its border.
    pageOptions.onContextMenu = [this](const QPoint &at) { m_contextMenu->popup(at); };
    // The window's keys work while the page has the focus, and so does Tab.
    for (const QAction *a : actions())
        for (const QKeySequence &k : a->shortcuts())
            pageOptions.ownerKeys << k[0];
    pageOptions.ownerKeys << QKeyCombination(Qt::Key_Tab) << QKeyCombination(Qt::Key_Backtab);
    pageOptions.onOwnerKey = [this](QKeyCombination key) { pageKey(key); };
    m_view = new web::HtmlView(this, pages, pageOptions);
    m_strip = new WordPopupStrip(this);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    lay->setSpacing(0);
    lay->addWidget(m_view, 1);
    lay->addWidget(m_strip, 0);

    setGeometry(35, 105, 430, 220);
    hide();
    desktop::loadPersistence(this, m_settings, settings::kWordPopupPlace);

    // Enter pressed while the page was still on its way is answered once it is there.
    connect(m_view, &web::HtmlView::loaded, this, [this] {
        if (m_ending)
            return;
        m_pageReady = true;
        if (std::exchange(m_enterWaiting, false))
            revealOrNext();
    });
    connect(m_strip, &WordPopupStrip::closeClicked, this, &WordPopup::putAway);
    connect(m_strip, &WordPopupStrip::nextClicked, this, &WordPopup::nextWordRequested);
    connect(m_strip, &WordPopupStrip::knowClicked, this, &WordPopup::answerKnown);
    connect(m_strip, &WordPopupStrip::dontKnowClicked, this, &WordPopup::answerUnknown);
    connect(m_strip, &WordPopupStrip::dragStarted, this, &WordPopup::startMove);
    // A button reached with Tab takes Space itself, as buttons do.
    m_strip->nextButton()->installEventFilter(this);
    m_strip->closeButton()->installEventFilter(this);

    m_contextMenu = new QMenu(this);
    m_contextMenu->setToolTipsVisible(true);
    m_sayAction = m_contextMenu->addAction(QStringLiteral("Произнести"));
    // Usable with a word on show and a speech engine on the system; otherwise its tooltip says why.
    connect(m_contextMenu, &QMenu::aboutToShow, this, [this] {
        const QString why = m_hasWord ? m_speech.unavailableReason() : QStringLiteral("Нет слова.");
        m_sayAction->setEnabled(why.isEmpty());
        m_sayAction->setToolTip(why);
    });
    connect(m_sayAction, &QAction::triggered, this, [this] {
        if (m_hasWord)
            emit sayRequested(m_word);
    });
}

WordPopup::~WordPopup()
{
    savePlace();
    // The page goes first, while this is still a pop-up: an answer its
    // engine hands over as it goes is seen to come too late.
    m_ending = true;
    delete m_view;
    m_view = nullptr;
}

bool WordPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier)
            event->accept(); // the button's key, not the pop-up's "Новое слово"
    }
    return QWidget::eventFilter(watched, event);
}

void WordPopup::addKeys()
{
    const auto add = [this](const QString &text, const QList<QKeySequence> &keys, auto slot) {
        auto *a = new QAction(text, this);
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
    };
    add(QStringLiteral("Закрыть"), {Qt::Key_Escape}, &WordPopup::putAway);
    add(QStringLiteral("Новое слово"), {Qt::Key_Space, Qt::Key_Right, Qt::Key_N}, &WordPopup::nextWordRequested);
    add(QStringLiteral("Перевод"), {Qt::Key_Return, Qt::Key_Enter}, &WordPopup::revealOrNext);
    add(QStringLiteral("Копировать"), {QKeySequence(Qt::CTRL | Qt::Key_C)}, &WordPopup::copyWord);
    add(QStringLiteral("Меню"), {Qt::Key_Menu}, &WordPopup::openMenuAtPointer);
    // With spaced repetition: 1 is "Знаю", 2 "Не знаю".
    add(QStringLiteral("Знаю"), {Qt::Key_1}, &WordPopup::answerKnown);
    add(QStringLiteral("Не знаю"), {Qt::Key_2}, &WordPopup::answerUnknown);
}

void WordPopup::setAnswering(bool on)
{
    m_answering = on;
    m_strip->setAnswering(on);
    m_strip->setAnswerable(on && m_hasWord && !m_answered);
}

void WordPopup::answer(bool known)
{
    if (!m_answering || !m_hasWord || m_answered || !isVisible())
        return;
    m_answered = true;
    m_strip->setAnswerable(false);
    // The answer given, the translation is there to check it against: asked
    // of the page first, so that it does not wait for the answer's writing.
    revealTranslation();
    emit answered(known);
}

void WordPopup::answerKnown() { answer(true); }

void WordPopup::answerUnknown() { answer(false); }

void WordPopup::savePlace() { desktop::savePersistence(this, m_settings, settings::kWordPopupPlace); }

void WordPopup::expectWordIn(qint64 ms) { m_view->expectDocumentIn(ms); }

void WordPopup::showWord(const Word &word)
{
    // 1. The fragment becomes the whole page; 2. the counts; 3. to the front.
    // The last word's page is asked about its translation before it goes.
    checkRevealed();
    m_dictionary = word.dictionary;
    // Only a page with a hidden translation has anything to reveal.
    m_revealChecked = word.dictionary.isEmpty() || !word.html.contains("nodistr");
    m_pageReady = false;
    m_enterWaiting = false;
    m_view->setDocument(word.html, word.charset, word.folder);
    m_word = word;
    m_hasWord = true;
    m_translationShown = false;
    m_answered = false;
    m_strip->setAnswerable(m_answering);
    m_strip->setCounts(word.count, word.rest);
    // A word that came by itself is shown and raised, and the window manager
    // is told the user did nothing in the window: what he types goes on into
    // the window he is working in.
    setAttribute(Qt::WA_ShowWithoutActivating, !word.asked);
    winId(); // the window is made, to be told so before it is shown
    windowHandle()->setProperty("_q_showWithoutActivating", !word.asked);
    if (!word.asked)
        desktop::X11WindowHints::noUserTime(windowHandle());
    const bool working = isActiveWindow(); // the user is at the window already
    show();
    raise();
    if (word.asked || !working)
        setFocus(Qt::OtherFocusReason); // the keys go to the window itself once it has them
    if (word.asked) {
        activateWindow();
        // Put away while it had the keyboard, the window is still the one
        // Qt's windows know to have it, so the window manager's answer
        // changes nothing there: the widgets are told it is theirs again.
        if (QGuiApplication::focusWindow() == windowHandle() && QApplication::activeWindow() != this)
            QApplication::setActiveWindow(this);
    }
    tellReaders();
}

void WordPopup::tellReaders()
{
    setAccessibleName(readableText(m_word, m_translationShown));
    // The name's change, then an alert: a screen reader speaks a
    // notification's text whether or not the window has the keyboard.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void WordPopup::setVisible(bool visible)
{
    // Window managers forget the skip states whenever the window is put away,
    // and Qt writes the state anew as it shows it: they are said before it
    // is mapped (Qt keeps them) and again to the window manager once it is.
    const bool coming = visible && !isVisible();
    if (coming) {
        winId();
        desktop::X11WindowHints::skipTaskbarAndPager(windowHandle());
    }
    QWidget::setVisible(visible);
    if (coming)
        desktop::X11WindowHints::skipTaskbarAndPager(windowHandle());
}

void WordPopup::checkRevealed()
{
    if (m_revealChecked)
        return;
    m_revealChecked = true;
    // The button "Перевод" of a hidden translation shows the text by taking
    // its display off. The question goes to the page ahead of the next
    // document, so it is the leaving word's page that answers.
    static const QString revealed = QStringLiteral(
        "(function(){var t = document.getElementById('nodistr'); return !!t && t.style.display != 'none';})()");
    QPointer<WordPopup> self(this);
    m_view->evaluate(revealed, [self, dictionary = m_dictionary](const QVariant &answer) {
        if (self && !self->m_ending && answer.toBool())
            emit self->translationRevealed(dictionary);
    });
}

void WordPopup::revealOrNext()
{
    if (!m_hasWord || !m_word.html.contains("nodistr")) {
        emit nextWordRequested();
        return;
    }
    if (!m_pageReady) {
        m_enterWaiting = true;
        return;
    }
    // The button "Перевод" of a hidden translation, pressed as a click would;
    // a translation already shown (or none on the page) gives the next word.
    static const QString reveal =
        QStringLiteral("(function(){var t = document.getElementById('nodistr'), b = document.getElementById('btn');"
                       "if (!t || !b || t.style.display != 'none') return false; b.click(); return true;})()");
    QPointer<WordPopup> self(this);
    m_view->evaluate(reveal, [self](const QVariant &revealed) {
        if (!self || self->m_ending)
            return;
        if (!revealed.toBool()) {
            emit self->nextWordRequested();
            return;
        }
        self->m_translationShown = true;
        self->tellReaders();
    });
}

void WordPopup::copyWord()
{
    if (m_hasWord)
        QGuiApplication::clipboard()->setText(WordSpeaker::plainText(m_word.shownSide(), m_word.charset));
}

void WordPopup::openMenuAtPointer() { m_contextMenu->popup(QCursor::pos()); }

void WordPopup::pageKey(QKeyCombination key)
{
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
        focusNextPrevChild(key.key() == Qt::Key_Tab);
        return;
    }
    for (QAction *a : actions())
        if (a->isEnabled() && a->shortcuts().contains(QKeySequence(key))) {
            a->trigger();
            return;
        }
}

bool WordPopup::focusNextPrevChild(bool next)
{
    // Left to right, as on the screen: the page, "Новое слово", "Закрыть".
    // The window itself stands for its page until the page is there.
    QWidget *page = m_view->view() ? m_view->view() : this;
    const QList<QWidget *> ring{page, m_strip->nextButton(), m_strip->closeButton()};
    const qsizetype at = std::max<qsizetype>(ring.indexOf(focusWidget()), 0);
    QWidget *to = ring.at((at + (next ? 1 : ring.size() - 1)) % ring.size());
    // The keys come back from the page's process to this window's own.
    if (to != page)
        if (QWindow *w = windowHandle())
            w->requestActivate();
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void WordPopup::putAway()
{
    checkRevealed();
    hide();
    emit closed();
}

void WordPopup::dismiss()
{
    if (isVisible())
        putAway();
}

void WordPopup::revealTranslation()
{
    if (!isVisible())
        return;
    QPointer<WordPopup> self(this);
    m_view->evaluate(QStringLiteral("(function(){var b = document.getElementById('btn');"
                                    " if (!b || b.style.display == 'none') return false; b.click(); return true;})()"),
                     [self](const QVariant &revealed) {
                         if (self && !self->m_ending && revealed.toBool() && !self->m_translationShown) {
                             self->m_translationShown = true;
                             self->tellReaders();
                         }
                     });
}

void WordPopup::closeEvent(QCloseEvent *e)
{
    // Alt+F4 and the like only hide the window, and tell nobody.
    e->accept();
}

void WordPopup::startMove()
{
    if (QWindow *w = windowHandle())
        w->startSystemMove();
}

Qt::Edges WordPopup::edgesAt(const QPoint &p) const
{
    Qt::Edges edges;
    const int grip = kBorder + 2; // corners are easier to catch a little inside
    if (p.x() < kBorder)
        edges |= Qt::LeftEdge;
    if (p.x() >= width() - kBorder)
        edges |= Qt::RightEdge;
    if (p.y() < kBorder)
        edges |= Qt::TopEdge;
    if (p.y() >= height() - kBorder)
        edges |= Qt::BottomEdge;
    if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
        if (p.y() < grip)
            edges |= Qt::TopEdge;
        else if (p.y() >= height() - grip)
            edges |= Qt::BottomEdge;
    } else if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
        if (p.x() < grip)
            edges |= Qt::LeftEdge;
        else if (p.x() >= width() - grip)
            edges |= Qt::RightEdge;
    }
    return edges;
}

void WordPopup::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    const Qt::Edges edges = edgesAt(e->position().toPoint());
    QWindow *w = windowHandle();
    if (edges && w)
        w->startSystemResize(edges);
    else
        startMove(); // any other free part of the window drags it
}

void WordPopup::mouseMoveEvent(QMouseEvent *e)
{
    const Qt::Edges edges = edgesAt(e->position().toPoint());
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        shape = Qt::SizeFDiagCursor;
    else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        shape = Qt::SizeBDiagCursor;
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        shape = Qt::SizeHorCursor;
    else if (edges & (Qt::TopEdge | Qt::BottomEdge))
        shape = Qt::SizeVerCursor;
    setCursor(shape);
    QWidget::mouseMoveEvent(e);
}

void WordPopup::contextMenuEvent(QContextMenuEvent *e)
{
    // A right click on the border, the strip or its buttons, or the keyboard's menu key.
    m_contextMenu->popup(e->reason() == QContextMenuEvent::Mouse ? e->globalPos() : QCursor::pos());
    e->accept();
}

void WordPopup::paintEvent(QPaintEvent *)
{
    // The sizeable border, drawn as a raised frame.
    QPainter p(this);
    const QRect r = rect();
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Shadow));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace lesson
