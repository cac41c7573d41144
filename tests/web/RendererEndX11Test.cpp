// A page whose renderer dies, or holds too much memory: shown again once, then a short note in its place, never a grey area.
#include "bench/process_tree.h"
#include "support/Doubles.h"
#include "support/WebView.h"
#include "web/HtmlView.h"

#include <QLabel>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <csignal>
#include <gtest/gtest.h>

using testsupport::GuiTest;
using testsupport::waitFor;

namespace {

const QString kNotShown = QStringLiteral("Эту страницу не удалось показать.");
const QString kTooMuchMemory = QStringLiteral("Эта страница заняла слишком много памяти и была закрыта.");

class RendererEndX11 : public GuiTest {
protected:
    void show(web::HtmlView &view, const QByteArray &html)
    {
        view.resize(300, 200);
        view.show();
        view.setDocument(html, "utf-8", QString::fromStdString(dir.path()));
    }
    static qint64 renderer(web::HtmlView &view)
    {
        QWebEngineView *v = testsupport::webView(view.view());
        return v ? v->page()->renderProcessPid() : 0;
    }
    static QString text(web::HtmlView &view)
    {
        return testsupport::evaluate(view.view(), QStringLiteral("document.body ? document.body.innerText : ''"), 2000)
            .toString();
    }
    // The note shown in place of the page, empty while there is none.
    static QString note(web::HtmlView &view)
    {
        for (QLabel *l : view.findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty())
                return l->text();
        return {};
    }
};

const char kGrow[] = "var held = [];"
                     "(function grow() { if (held.length >= 128) return;"
                     "  var b = new Uint8Array(16 << 20); b.fill(1); held.push(b);"
                     "  setTimeout(grow, 50); })(); 0";

TEST_F(RendererEndX11, ADeadRendererBringsThePageBackOnceThenANote)
{
    web::HtmlView view(nullptr, pages);
    show(view, "<p>word</p>");
    ASSERT_TRUE(waitFor([&] { return text(view) == "word"; }, 30000));

    // Killed once: the same page again, in a fresh renderer.
    const qint64 first = renderer(view);
    ASSERT_GT(first, 0);
    ASSERT_EQ(::kill(pid_t(first), SIGKILL), 0);
    ASSERT_TRUE(waitFor([&] { return renderer(view) != first && text(view) == "word"; }, 30000));
    EXPECT_EQ(note(view), "");

    // Killed again, with no other page between: the note, and the page out of sight.
    ASSERT_EQ(::kill(pid_t(renderer(view)), SIGKILL), 0);
    ASSERT_TRUE(waitFor([&] { return note(view) == kNotShown; }, 30000)) << note(view).toStdString();
    EXPECT_FALSE(view.view()->isVisible());

    // The next page comes as ever, and has its own second chance.
    view.setDocument("<p>next</p>", "utf-8", QString::fromStdString(dir.path()));
    ASSERT_TRUE(waitFor([&] { return text(view) == "next"; }, 30000));
    EXPECT_EQ(note(view), "");
    EXPECT_TRUE(view.view()->isVisible());
    const qint64 again = renderer(view);
    ASSERT_EQ(::kill(pid_t(again), SIGKILL), 0);
    ASSERT_TRUE(waitFor([&] { return renderer(view) != again && text(view) == "next"; }, 30000));
}

// 200 000 elements each inside the last: more than the renderer can lay out.
TEST_F(RendererEndX11, APageThatKillsItsRendererEndsInTheNote)
{
    web::HtmlView view(nullptr, pages);
    show(view, "<body><script>var e = document.body;"
               "for (var i = 0; i < 200000; ++i) e = e.appendChild(document.createElement('b'));"
               "e.textContent = 'deep';</script></body>");
    ASSERT_TRUE(waitFor([&] { return note(view) == kNotShown; }, 60000)) << text(view).toStdString();
}

// A page that takes more and more memory is ended past the view's limit
// (small here), and the view says so; the next page shows as ever.
TEST_F(RendererEndX11, ARendererPastItsMemoryIsEndedAndTheViewSaysSo)
{
    web::ViewOptions options;
    options.rendererMemoryLimit = qint64(400) << 20;
    web::HtmlView view(nullptr, pages, options);
    show(view, "<p>word</p>");
    ASSERT_TRUE(waitFor([&] { return text(view) == "word"; }, 30000));
    const qint64 first = renderer(view);
    // Up to 2 GB, 16 MB every 50 ms, each filled so that it is really held.
    testsupport::evaluate(view.view(), QString::fromLatin1(kGrow));
    ASSERT_TRUE(waitFor([&] { return note(view) == kTooMuchMemory; }, 30000)) << note(view).toStdString();
    EXPECT_TRUE(waitFor([&] { return ::kill(pid_t(first), 0) != 0; }));

    view.setDocument("<p>next</p>", "utf-8", QString::fromStdString(dir.path()));
    ASSERT_TRUE(waitFor([&] { return text(view) == "next"; }, 30000));
    EXPECT_EQ(note(view), "");
}

} // namespace

// The same limit holds in a page process of the view's own: its renderer is
// ended there, and the process goes on with the next page.
TEST_F(RendererEndX11, APageProcessEndsItsRendererPastTheViewsLimit)
{
    web::ViewOptions options;
    options.ownProcess = true;
    options.rendererMemoryLimit = qint64(400) << 20;
    web::HtmlView view(nullptr, pages, options);
    show(view, "<p>word</p>");
    ASSERT_TRUE(waitFor([&] { return text(view) == "word"; }, 30000));
    // The engine's helpers below the page process: its zygotes and the
    // renderer they forked for the page (which keeps a zygote's command line).
    const qint64 process = view.pageProcessId();
    QSet<qint64> helpers = probe::processTree(process);
    helpers.remove(process);
    ASSERT_GE(helpers.size(), 3);

    // The one that grows is the renderer; it goes at the limit.
    testsupport::evaluate(view.view(), QString::fromLatin1(kGrow));
    qint64 grown = 0;
    ASSERT_TRUE(waitFor(
        [&] {
            for (qint64 pid : helpers)
                if (probe::vmRssKb(pid) > 300 * 1024)
                    grown = pid;
            return grown != 0;
        },
        30000));
    EXPECT_TRUE(waitFor([&] { return probe::vmRssKb(grown) == 0; }, 30000));
    EXPECT_EQ(view.pageProcessId(), process);
    view.setDocument("<p>next</p>", "utf-8", QString::fromStdString(dir.path()));
    ASSERT_TRUE(waitFor([&] { return text(view) == "next"; }, 30000));
    EXPECT_EQ(view.pageProcessId(), process);
}
