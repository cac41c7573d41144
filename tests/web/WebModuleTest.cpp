// The web engine comes in a module loaded by the first view (not linked, as in the program), and stands in for a page program that fails.
#include "app/Program.h"
#include "support/Doubles.h"
#include "web/HtmlView.h"

#include <QFile>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

using testsupport::GuiTest;
using testsupport::waitFor;

namespace {

bool engineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

QRgb centre(QWidget *w)
{
    const QImage img = w->grab().toImage();
    return img.isNull() ? 0 : img.pixel(img.width() / 2, img.height() / 2) & 0xFFFFFF;
}

// What the web pages' log category says while it is listened to.
class WebLog {
public:
    WebLog()
    {
        s_heard = &heard;
        m_next = qInstallMessageHandler(listen);
    }
    ~WebLog()
    {
        qInstallMessageHandler(m_next);
        s_heard = nullptr;
    }
    QStringList heard;

private:
    static void listen(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        if (s_heard && context.category == QLatin1String("zauchnik.web"))
            s_heard->append(text);
    }
    static inline QStringList *s_heard = nullptr;
    QtMessageHandler m_next;
};

class WebModule : public GuiTest {};
class WebModuleMissing : public GuiTest {};

// First: the engine must not have come in before.
TEST_F(WebModuleMissing, SaysSoOnceAndShowsNothing)
{
    app::ProgramSetup s = setup();
    s.webModule = QStringLiteral("/nonexistent/zauchnik-web.so");
    app::Program program(services(), folders, s);
    web::HtmlView a(nullptr, program.pageEngine()), b(nullptr, program.pageEngine());
    a.setDocument("<b>word</b>", "windows-1251");
    a.setDocument("<b>word</b>", "windows-1251");
    b.setDocument("<b>word</b>", "windows-1251");
    EXPECT_EQ(a.view(), nullptr);
    EXPECT_EQ(b.ensureView(), nullptr);
    EXPECT_TRUE(a.documentUrl().isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("/nonexistent/zauchnik-web.so")))
        << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(dialogs.messages[0].icon, desktop::MsgIcon::Error);
    EXPECT_FALSE(engineLoaded());
}

TEST_F(WebModule, TheEngineComesInWithTheFirstViewAndRunsThePageScripts)
{
    EXPECT_FALSE(engineLoaded()) << "the engine must not be there before the first view";
    web::HtmlView h(nullptr, pages);
    h.resize(200, 120);
    h.show();
    bool loaded = false;
    QObject::connect(&h, &web::HtmlView::loaded, &h, [&](bool ok) { loaded = loaded || ok; });
    // The script paints the page green; red would mean it did not run.
    h.setDocument("<html><body style=\"margin:0;background:#ff0000\"><script>"
                  "document.body.style.background='#00ff00'</script>\xCF\xF0\xE8\xE2\xE5\xF2</body></html>",
                  "windows-1251");
    ASSERT_NE(h.view(), nullptr);
    EXPECT_TRUE(engineLoaded());
    EXPECT_TRUE(h.documentUrl().toString().startsWith(QStringLiteral("zauch-doc:")));
    ASSERT_TRUE(waitFor([&] { return loaded; }, 30000));
    EXPECT_TRUE(waitFor([&] { return centre(h.view()) == 0x00FF00; }, 10000)) << std::hex << centre(h.view());
    EXPECT_TRUE(dialogs.messages.empty());

    // A second view shares the engine; its document does not disturb the first.
    web::HtmlView other(nullptr, pages);
    other.resize(200, 120);
    other.show();
    other.setDocument("<body style=\"margin:0;background:#0000ff\"></body>", "utf-8");
    EXPECT_TRUE(waitFor([&] { return centre(other.view()) == 0x0000FF; }, 10000));
    EXPECT_EQ(centre(h.view()), 0x00FF00u);
}

// A page program that is there but does not start: the view shows its pages
// in this process after all, beginning with the page it was given, and says so.
TEST_F(WebModule, ShowsThePagesItselfWhenThePageProgramDoesNotStart)
{
    const QString program = QString::fromStdString(dir.write("zauchnik-pages", "not a program\n"));
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    web::PageEngine engine(setup().webModule, program);
    ASSERT_TRUE(engine.pageProcessAvailable());
    WebLog log;
    web::ViewOptions options;
    options.ownProcess = true;
    web::HtmlView h(nullptr, engine, options);
    h.resize(200, 120);
    h.show();
    h.setDocument("<body style=\"margin:0;background:#0000ff\"></body>", "utf-8");
    ASSERT_TRUE(waitFor([&] { return h.view() && h.view()->inherits("QWebEngineView"); }, 10000));
    EXPECT_EQ(h.pageProcessId(), 0);
    EXPECT_TRUE(h.documentUrl().toString().startsWith(QStringLiteral("zauch-doc:")));
    EXPECT_TRUE(waitFor([&] { return centre(h.view()) == 0x0000FF; }, 10000)) << std::hex << centre(h.view());
    ASSERT_EQ(log.heard.size(), 1) << log.heard.join(u'\n').toStdString();
    EXPECT_TRUE(log.heard[0].contains(program)) << log.heard[0].toStdString();

    // From now on a foreseen page starts nothing, and each page shows here.
    h.expectDocumentIn(0);
    h.setDocument("<body style=\"margin:0;background:#00ff00\"></body>", "utf-8");
    EXPECT_TRUE(waitFor([&] { return centre(h.view()) == 0x00FF00; }, 10000)) << std::hex << centre(h.view());
    EXPECT_EQ(h.pageProcessId(), 0);
    EXPECT_EQ(log.heard.size(), 1);
}

} // namespace
