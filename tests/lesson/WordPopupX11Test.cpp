// The HTML view and the word pop-up with a real web engine: charsets, scripts, large pages, the hidden translation.
#include "dictionary/WordFormat.h"
#include "lesson/WordPopup.h"
#include "lesson/WordPopupStrip.h"
#include "support/Doubles.h"
#include "support/WebView.h"
#include "support/X11Desktop.h"
#include "web/HtmlView.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <gtest/gtest.h>

using testsupport::GuiTest;
using testsupport::waitFor;

namespace {

QVariant js(QWidget *view, const QString &script)
{
    EXPECT_NE(view, nullptr);
    return testsupport::evaluate(view, script);
}

// Waits until the view shows the document last given to it, fully loaded.
bool showsCurrentDocument(web::HtmlView &h)
{
    return waitFor(
        [&] {
            if (!h.view())
                return false;
            const QString want = h.documentUrl().toString();
            return js(h.view(), QStringLiteral("document.URL + '|' + document.readyState")).toString() ==
                   want + QStringLiteral("|complete");
        },
        30000);
}

class HtmlViewX11 : public GuiTest {};

TEST_F(HtmlViewX11, ShowsTheBytesInTheCharsetItIsTold)
{
    web::HtmlView h(nullptr, pages);
    h.resize(300, 200);
    h.show();
    struct {
        QByteArray bytes, charset;
    } cases[] = {
        {"<p id=x>\xFF\xE1\xEB\xEE\xEA\xEE</p>", "windows-1251"},
        {"<p id=x>\xD1\x8F\xD0\xB1\xD0\xBB\xD0\xBE\xD0\xBA\xD0\xBE</p>", "utf-8"},
        {"<p id=x>\xFF\xE1\xEB\xEE\xEA\xEE</p>", ""}, // nothing said: Windows-1251
    };
    for (auto &c : cases) {
        h.setDocument(c.bytes, c.charset);
        ASSERT_TRUE(showsCurrentDocument(h)) << c.charset.toStdString();
        EXPECT_EQ(js(h.view(), "document.getElementById('x').textContent").toString(), "яблоко")
            << c.charset.toStdString();
        EXPECT_EQ(js(h.view(), "document.characterSet").toString().toLower(),
                  c.charset.isEmpty() ? "windows-1251" : QString::fromLatin1(c.charset));
    }
}

TEST_F(HtmlViewX11, RunsScriptsAndLeavesNoHistory)
{
    web::HtmlView h(nullptr, pages);
    h.show();
    for (int i = 0; i < 3; ++i) {
        h.setDocument("<script>document.title = 'ran ' + (2 + " + QByteArray::number(i) + ");</script>", "utf-8");
        ASSERT_TRUE(showsCurrentDocument(h));
        EXPECT_EQ(js(h.view(), "document.title").toString(), QStringLiteral("ran %1").arg(2 + i));
    }
    ASSERT_TRUE(waitFor([&] { return testsupport::webView(h.view())->history()->count() <= 1; }));
    EXPECT_FALSE(testsupport::webView(h.view())->history()->canGoBack());
    EXPECT_EQ(js(h.view(), "history.length").toInt(), 1);
}

TEST_F(HtmlViewX11, LoadsADocumentFarBeyondTwoMegabytes)
{
    web::HtmlView h(nullptr, pages);
    h.show();
    QByteArray big = "<body><div id=a>";
    const QByteArray row = "\xF1\xEB\xEE\xE2\xEE\t\xEF\xE5\xF0\xE5\xE2\xEE\xE4 "; // слово⇥перевод
    int rows = 0;
    for (; big.size() < (3 << 20); ++rows)
        big += row;
    big += "</div><p id=end>\xEA\xEE\xED\xE5\xF6</p></body>"; // конец
    h.setDocument(big, "windows-1251");
    ASSERT_TRUE(showsCurrentDocument(h));
    EXPECT_EQ(js(h.view(), "document.getElementById('end').textContent").toString(), "конец");
    EXPECT_EQ(
        js(h.view(), "document.getElementById('a').textContent.split('\\u0441\\u043b\\u043e\\u0432\\u043e').length - 1")
            .toInt(),
        rows);
    // It is loaded out of sight and shown once whole.
    EXPECT_TRUE(waitFor([&] { return h.view()->isVisible(); }));

    // A small page given while a large one still loads shows at once.
    h.setDocument(big, "windows-1251");
    h.setDocument("<p id=x>small</p>", "utf-8");
    EXPECT_TRUE(h.view()->isVisible());
    ASSERT_TRUE(showsCurrentDocument(h));
    EXPECT_EQ(js(h.view(), "document.getElementById('x').textContent").toString(), "small");
}

TEST_F(HtmlViewX11, DocumentsGivenBeforeTheEngineIsUpAreNotLost)
{
    // The view is created by the first document; a second one follows at once.
    web::HtmlView h(nullptr, pages);
    EXPECT_EQ(h.view(), nullptr);
    h.setDocument("<p id=x>first</p>", "utf-8");
    EXPECT_NE(h.view(), nullptr);
    h.setDocument("<p id=x>second</p>", "utf-8");
    h.show();
    ASSERT_TRUE(showsCurrentDocument(h));
    EXPECT_EQ(js(h.view(), "document.getElementById('x').textContent").toString(), "second");
}

class WordPopupX11 : public GuiTest {};

std::string hiddenWord(const std::string &word, const std::string &translation, files::TextEncoding enc)
{
    return dictionary::formatLine(word + "\t" + translation, "", false, true, enc);
}

TEST_F(WordPopupX11, TheTranslationStaysHiddenUntilTheButtonIsPressed)
{
    QWidget owner;
    lesson::WordPopup p(&owner, pages, speech, settingsFile);
    const std::string html = hiddenWord("apple", "\xFF\xE1\xEB\xEE\xEA\xEE", files::TextEncoding::Cp1251);
    p.showWord({QByteArray::fromStdString(html), "windows-1251", {}, 2, 1});
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.strip()->countsLabel()->text(), "Всего слов: 2; осталось: 1");
    ASSERT_TRUE(showsCurrentDocument(*p.view()));
    QWidget *v = p.view()->view();
    EXPECT_EQ(js(v, "getComputedStyle(nodistr).display").toString(), "none");
    EXPECT_EQ(js(v, "btn.value").toString(), "Перевод");
    EXPECT_NE(js(v, "getComputedStyle(btn).display").toString(), "none");
    EXPECT_EQ(js(v, "document.body.innerText").toString().trimmed(), "apple");

    // A real click on the button, through the X server.
    ASSERT_TRUE(waitFor([&] { return p.isActiveWindow(); }));
    const QVariantList r = js(v, "(function(){var b = btn.getBoundingClientRect();"
                                 "return [b.left + b.width / 2, b.top + b.height / 2];})()")
                               .toList();
    ASSERT_EQ(r.size(), 2);
    const QPoint at = v->mapToGlobal(QPoint(r[0].toInt(), r[1].toInt()));
    ASSERT_EQ(
        QProcess::execute("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}), 0);
    ASSERT_TRUE(waitFor([&] { return js(v, "getComputedStyle(nodistr).display").toString() != "none"; }));
    EXPECT_EQ(js(v, "getComputedStyle(btn).display").toString(), "none");
    EXPECT_EQ(js(v, "nodistr.textContent").toString(), "яблоко");
}

// Whether a word's translation was revealed is asked of its page as the word
// leaves: for the next word, or when the window is put away; once per word.
TEST_F(WordPopupX11, ARevealedTranslationIsToldOnceAsTheWordLeaves)
{
    QWidget owner;
    lesson::WordPopup p(&owner, pages, speech, settingsFile);
    QStringList told;
    QObject::connect(&p, &lesson::WordPopup::translationRevealed, [&](const QString &d) { told << d; });
    auto word = [](const char *w, const QString &dictionary) {
        lesson::Word x{
            QByteArray::fromStdString(hiddenWord(w, "translation", files::TextEncoding::Utf8)), "utf-8", {}, 3, 2};
        x.dictionary = dictionary;
        return x;
    };
    auto reveal = [&] {
        ASSERT_TRUE(showsCurrentDocument(*p.view()));
        js(p.view()->view(), "btn.click()");
        ASSERT_NE(js(p.view()->view(), "getComputedStyle(nodistr).display").toString(), "none");
    };

    p.showWord(word("one", "/d/a.txt"));
    reveal();
    p.showWord(word("two", "/d/b.txt")); // "one" leaves revealed
    ASSERT_TRUE(showsCurrentDocument(*p.view()));
    ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }, 10000));
    EXPECT_EQ(told, QStringList{"/d/a.txt"});

    p.showWord(word("three", "/d/b.txt")); // "two" leaves hidden
    reveal();
    QTest::mouseClick(p.strip()->closeButton(), Qt::LeftButton); // "three" is put away revealed
    ASSERT_TRUE(waitFor([&] { return told.size() == 2; }, 10000));
    p.showWord(word("four", "")); // "three" was asked already; "four" has no dictionary
    ASSERT_TRUE(showsCurrentDocument(*p.view()));
    reveal();
    p.showWord(word("five", "/d/a.txt"));
    ASSERT_TRUE(showsCurrentDocument(*p.view()));
    QTest::qWait(500); // an answer that should not come would have come by now
    EXPECT_EQ(told, (QStringList{"/d/a.txt", "/d/b.txt"}));
}

TEST_F(WordPopupX11, EachWordReplacesThePageInPlaceAndComesToTheFront)
{
    QWidget owner;
    lesson::WordPopup p(&owner, pages, speech, settingsFile);
    const std::string html = hiddenWord("слово", "перевод", files::TextEncoding::Utf8);
    p.showWord({QByteArray::fromStdString(html), "utf-8", {}, 1, 0});
    ASSERT_TRUE(showsCurrentDocument(*p.view()));
    ASSERT_TRUE(waitFor([&] { return p.isActiveWindow(); }));
    js(p.view()->view(), "btn.click()");
    EXPECT_EQ(js(p.view()->view(), "getComputedStyle(nodistr).display").toString(), "inline");
    EXPECT_EQ(js(p.view()->view(), "nodistr.textContent").toString(), "перевод");

    // The user put it away; the next word shows it again, with a fresh page.
    QTest::mouseClick(p.strip()->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(p.isVisible());
    QTest::qWait(300);                          // a person's pace: the next word comes a while later
    p.showWord({"", "windows-1251", {}, 1, 0}); // an empty word still shows the window
    EXPECT_TRUE(p.isVisible());
    ASSERT_TRUE(showsCurrentDocument(*p.view()));
    EXPECT_EQ(js(p.view()->view(), "document.body.innerHTML").toString(), "");
    EXPECT_TRUE(waitFor([&] { return p.isActiveWindow(); }));
}

} // namespace

namespace {

// The first word of a timed lesson finds its page process up already.
TEST_F(WordPopupX11, AForeseenFirstWordStartsThePageProcessAhead)
{
    QWidget owner;
    lesson::WordPopup p(&owner, pages, speech, settingsFile);
    p.expectWordIn(web::HtmlView::kStartAheadMs + 300);
    EXPECT_EQ(p.view()->pageProcessId(), 0);
    EXPECT_TRUE(waitFor([&] { return p.view()->pageProcessId() != 0; }, 3000));
}

// The page lives in a process of its own; typed keys reach it all the same.
TEST_F(WordPopupX11, KeysTypedIntoThePageReachIt)
{
    QWidget owner;
    lesson::WordPopup p(&owner, pages, speech, settingsFile);
    p.showWord({"<input id=answer style='width:100%'>", "windows-1251", {}, 1, 0});
    ASSERT_TRUE(showsCurrentDocument(*p.view()));
    ASSERT_TRUE(waitFor([&] { return p.isActiveWindow(); }));
    QWidget *v = p.view()->view();
    const QVariantList r = js(v, "(function(){var b = answer.getBoundingClientRect();"
                                 "return [b.left + 10, b.top + b.height / 2];})()")
                               .toList();
    ASSERT_EQ(r.size(), 2);
    const QPoint at = v->mapToGlobal(QPoint(r[0].toInt(), r[1].toInt()));
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1",
                                            "sleep", "0.3", "type", "--delay", "30", "apple"}),
              0);
    EXPECT_TRUE(waitFor([&] { return js(v, "answer.value").toString() == "apple"; }))
        << js(v, "answer.value").toString().toStdString();
}

} // namespace

namespace {

// A word asked for takes the keyboard to the window itself, never to a
// button; each key of the window does its command, whether the window or
// its page has the keys; the window is a tool window with no task of its
// own, each time it is shown; its menu opens where the pointer is, wherever
// the window has gone.
TEST_F(WordPopupX11, TheKeysTheToolWindowAndTheMenuAtThePointer)
{
    QWidget owner;
    lesson::WordPopup p(&owner, pages, speech, settingsFile);
    int next = 0, closed = 0;
    QObject::connect(&p, &lesson::WordPopup::nextWordRequested, [&] { ++next; });
    QObject::connect(&p, &lesson::WordPopup::closed, [&] { ++closed; });
    lesson::Word word{
        QByteArray::fromStdString(hiddenWord("apple", "\xFF\xE1\xEB\xEE\xEA\xEE", files::TextEncoding::Cp1251)),
        "windows-1251",
        {},
        2,
        1};
    word.wordSide = "apple";
    auto showAsked = [&] {
        p.showWord(word);
        ASSERT_TRUE(showsCurrentDocument(*p.view()));
        ASSERT_TRUE(waitFor([&] { return p.isActiveWindow() && testsupport::activeWindow() == p.winId(); }))
            << "active widget "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none") << " "
            << testsupport::activeWindow() << " " << p.winId() << " "
            << testsupport::run("xdotool", {"getwindowfocus"}).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), &p); // no button a stray key would press
        const QByteArray state = testsupport::xprop(p.winId(), "_NET_WM_STATE");
        EXPECT_TRUE(state.contains("_NET_WM_STATE_SKIP_TASKBAR")) << state.toStdString();
        EXPECT_TRUE(state.contains("_NET_WM_STATE_SKIP_PAGER")) << state.toStdString();
    };
    showAsked();
    QWidget *v = p.view()->view();
    auto hidden = [&] { return js(v, "getComputedStyle(nodistr).display").toString() == "none"; };

    struct Key {
        const char *key;
        int next, closed; // what follows
    };
    for (const Key &k : {Key{"space", 1, 0}, Key{"Right", 1, 0}, Key{"n", 1, 0}, Key{"Escape", 0, 1}}) {
        const int n0 = next, c0 = closed;
        testsupport::pressKeys({k.key});
        EXPECT_TRUE(waitFor([&] { return next == n0 + k.next && closed == c0 + k.closed; }))
            << k.key << " focus " << testsupport::run("xdotool", {"getwindowfocus"}).toStdString() << " popup "
            << p.winId() << " page " << v->winId() << " active " << testsupport::activeWindow();
        QTest::qWait(100);
        EXPECT_EQ(next, n0 + k.next) << k.key;
        EXPECT_EQ(closed, c0 + k.closed) << k.key;
        EXPECT_EQ(p.isVisible(), k.closed == 0) << k.key;
        if (!p.isVisible())
            showAsked(); // put away, and shown again as a tool window
    }

    // A click on "Закрыть" puts the word away, and the next word asked for
    // has the keyboard again (the check in showAsked).
    QPushButton *close = p.strip()->closeButton();
    int n0 = next;
    const int c0 = closed;
    testsupport::clickOn(close->mapToGlobal(close->rect().center()), 1);
    EXPECT_TRUE(waitFor([&] { return closed == c0 + 1; }));
    showAsked();
    // Space on a button reached with Tab presses that button.
    testsupport::pressKeys({"Tab", "Tab"});
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == close; }));
    testsupport::pressKeys({"space"});
    EXPECT_TRUE(waitFor([&] { return closed == c0 + 2; })) << "Space on \"Закрыть\" did not close";
    EXPECT_EQ(next, n0);
    showAsked();

    // Enter reveals the hidden translation, then (none left hidden) gives the next word.
    ASSERT_TRUE(hidden());
    n0 = next;
    testsupport::pressKeys({"Return"});
    EXPECT_TRUE(waitFor([&] { return !hidden(); }));
    QTest::qWait(200);
    EXPECT_EQ(next, n0);
    testsupport::pressKeys({"Return"});
    EXPECT_TRUE(waitFor([&] { return next == n0 + 1; }));

    // Ctrl+C copies the word.
    QGuiApplication::clipboard()->clear();
    testsupport::pressKeys({"ctrl+c"});
    EXPECT_TRUE(waitFor([] { return QGuiApplication::clipboard()->text() == "apple"; }))
        << QGuiApplication::clipboard()->text().toStdString();

    // With the keys in the page (a click on it), the window's keys still work.
    const QPoint onPage = v->mapToGlobal(QPoint(v->width() / 2, v->height() - 10));
    testsupport::clickOn(onPage, 1);
    QTest::qWait(300);
    n0 = next;
    testsupport::pressKeys({"space"});
    EXPECT_TRUE(waitFor([&] { return next == n0 + 1; }));

    // The menu key opens the menu at the pointer.
    QMenu *menu = p.contextMenu();
    testsupport::pressKeys({"Menu"});
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    EXPECT_LE((menu->geometry().topLeft() - QCursor::pos()).manhattanLength(), 4);
    menu->hide();

    // Moved elsewhere, a right click on the word opens the menu at the pointer all the same.
    p.move(p.x() + 250, p.y() + 300);
    ASSERT_TRUE(waitFor([&] { return p.windowHandle()->framePosition() == p.pos(); }));
    QTest::qWait(300);
    const QPoint onWord = v->mapToGlobal(v->rect().center());
    testsupport::clickOn(onWord, 3);
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    EXPECT_LE((menu->geometry().topLeft() - onWord).manhattanLength(), 4)
        << menu->geometry().x() << "," << menu->geometry().y() << " for " << onWord.x() << "," << onWord.y();
    menu->hide();
}

} // namespace
