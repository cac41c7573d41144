// The global keys on a real X server: keys pressed through it (xdotool), with the locks on, one held by another X client, the portal's fallback, and a lesson run by keys alone.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "desktop/SessionGlobalKeys.h"
#include "desktop/X11GlobalKeys.h"
#include "lesson/LessonEngine.h"
#include "lesson/WordPopup.h"
#include "support/Doubles.h"
#include "support/FakePortalBus.h"
#include "support/Text.h"
#include "support/WebView.h"
#include "web/HtmlView.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::cp;
using testsupport::GuiTest;
using testsupport::waitFor;

namespace {

QList<desktop::GlobalKey> keysOf(const char *word, const char *reveal, const char *close)
{
    QList<desktop::GlobalKey> keys;
    const std::pair<desktop::GlobalCommand, const char *> given[] = {{desktop::GlobalCommand::Word, word},
                                                                     {desktop::GlobalCommand::Reveal, reveal},
                                                                     {desktop::GlobalCommand::Close, close}};
    for (const auto &[command, text] : given)
        if (text)
            keys << desktop::GlobalKey{command, *desktop::GlobalKey::parse(QString::fromUtf8(text))};
    return keys;
}

QList<desktop::GlobalKey> defaults() { return keysOf("Ctrl+Alt+Z", "Ctrl+Alt+X", "Ctrl+Alt+C"); }

// The defaults with the answers' keys, as spaced repetition has them.
QList<desktop::GlobalKey> withAnswers()
{
    return defaults() << desktop::GlobalKey{desktop::GlobalCommand::Known, *desktop::GlobalKey::parse("Ctrl+Alt+1")}
                      << desktop::GlobalKey{desktop::GlobalCommand::Unknown, *desktop::GlobalKey::parse("Ctrl+Alt+2")};
}

void press(const char *keys) { ASSERT_EQ(QProcess::execute("xdotool", {"key", keys}), 0) << keys; }

// What the keys said, in order: "word", "reveal", "close", "known", "unknown", or a message.
struct Heard {
    explicit Heard(desktop::GlobalKeys &keys)
    {
        QObject::connect(&keys, &desktop::GlobalKeys::wordRequested, [this] { said << "word"; });
        QObject::connect(&keys, &desktop::GlobalKeys::revealRequested, [this] { said << "reveal"; });
        QObject::connect(&keys, &desktop::GlobalKeys::closeRequested, [this] { said << "close"; });
        QObject::connect(&keys, &desktop::GlobalKeys::answerRequested,
                         [this](bool known) { said << (known ? "known" : "unknown"); });
        QObject::connect(&keys, &desktop::GlobalKeys::problemFound, [this](const QString &m) { said << m; });
    }
    // Waits for `count` things said in all; false when they do not come.
    bool reached(qsizetype count) const
    {
        return waitFor([&] { return said.size() >= count; }) && (QTest::qWait(100), said.size() == count);
    }
    QStringList said;
};

// A lock key switched on for the while; switched off again however the test ends.
class LockOn {
public:
    explicit LockOn(const char *key) : m_key(key) { press(key); }
    ~LockOn() { press(m_key); }

private:
    const char *m_key;
};

// Another X client that grabs Ctrl+Alt with a letter, for as long as it lives.
class OtherClientGrab {
public:
    explicit OtherClientGrab(const char *letter)
    {
        m_process.start(QStringLiteral(ZAUCH_KEY_GRABBER), {QString::fromLatin1(letter)});
        waitFor([this] { return m_process.canReadLine(); });
        answer = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    ~OtherClientGrab()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }
    QString answer; // "grabbed" or "refused"

private:
    QProcess m_process;
};

TEST(GlobalKeysX11, EachKeyCallsItsCommandAlsoWithNumLockAndCapsLockOn)
{
    desktop::X11GlobalKeys keys;
    Heard heard(keys);
    keys.bind(defaults());
    press("ctrl+alt+z");
    press("ctrl+alt+x");
    press("ctrl+alt+c");
    press("ctrl+alt+q"); // no key of ours
    press("ctrl+z");     // nor this
    ASSERT_TRUE(heard.reached(3)) << heard.said.join('|').toStdString();
    EXPECT_EQ(heard.said, (QStringList{"word", "reveal", "close"}));
    {
        LockOn numLock("Num_Lock");
        press("ctrl+alt+z");
        ASSERT_TRUE(heard.reached(4));
        LockOn capsLock("Caps_Lock");
        press("ctrl+alt+c");
        ASSERT_TRUE(heard.reached(5));
    }
    LockOn capsLock("Caps_Lock");
    press("ctrl+alt+x");
    ASSERT_TRUE(heard.reached(6));
    EXPECT_EQ(heard.said.mid(3), (QStringList{"word", "close", "reveal"}));
}

TEST(GlobalKeysX11, AKeyHeldDownCallsItsCommandOnce)
{
    desktop::X11GlobalKeys keys;
    Heard heard(keys);
    keys.bind(defaults());
    ASSERT_EQ(QProcess::execute("xdotool", {"keydown", "ctrl+alt+z"}), 0);
    QTest::qWait(1200); // the server's repeat starts after 660 ms
    ASSERT_EQ(QProcess::execute("xdotool", {"keyup", "ctrl+alt+z"}), 0);
    press("ctrl+alt+z");
    ASSERT_TRUE(heard.reached(2)) << heard.said.join('|').toStdString();
}

// A key another client holds is told once, by name; the others work, and the
// key is had once that client has let it go.
TEST(GlobalKeysX11, AKeyAnotherProgramHoldsIsToldOnceAndTheOthersWork)
{
    desktop::X11GlobalKeys keys;
    Heard heard(keys);
    {
        OtherClientGrab other("x");
        ASSERT_EQ(other.answer, "grabbed");
        keys.bind(defaults());
        ASSERT_TRUE(heard.reached(1));
        EXPECT_TRUE(heard.said[0].startsWith("Сочетание Ctrl+Alt+X («Показать перевод») уже занято другой программой"))
            << heard.said[0].toStdString();
        press("ctrl+alt+z");
        press("ctrl+alt+x"); // the other client's
        press("ctrl+alt+c");
        {
            LockOn numLock("Num_Lock"); // not ours with the lock either
            press("ctrl+alt+x");
        }
        ASSERT_TRUE(heard.reached(3)) << heard.said.join('|').toStdString();
        EXPECT_EQ(heard.said.mid(1), (QStringList{"word", "close"}));
        keys.bind(defaults()); // asked again: not told again
        ASSERT_TRUE(heard.reached(3));
    }
    keys.bind(defaults());
    press("ctrl+alt+x");
    ASSERT_TRUE(heard.reached(4));
    EXPECT_EQ(heard.said.last(), "reveal");
}

// Keys changed, or the object gone, leave the old keys to anyone.
TEST(GlobalKeysX11, KeysGoWhenChangedAndWhenTheObjectGoes)
{
    {
        desktop::X11GlobalKeys keys;
        Heard heard(keys);
        keys.bind(keysOf("Ctrl+Alt+Z", nullptr, "Ctrl+Alt+C"));
        keys.bind(keysOf("Ctrl+Alt+Q", nullptr, "Ctrl+Alt+C"));
        press("ctrl+alt+z");
        press("ctrl+alt+q");
        ASSERT_TRUE(heard.reached(1));
        EXPECT_EQ(heard.said, QStringList{"word"});
        EXPECT_EQ(OtherClientGrab("z").answer, "grabbed");
        EXPECT_EQ(OtherClientGrab("c").answer, "refused");
    }
    EXPECT_EQ(OtherClientGrab("q").answer, "grabbed");
    EXPECT_EQ(OtherClientGrab("c").answer, "grabbed");
}

// On X11 a portal that goes leaves the keys to X11 grabs, without a word to the user.
TEST(GlobalKeysX11, WhenThePortalGoesTheKeysAreGrabbedFromTheXServer)
{
    testsupport::FakePortalBus bus;
    ASSERT_TRUE(bus.running());
    desktop::SessionGlobalKeys keys(true, bus.address());
    Heard heard(keys);
    keys.bind(withAnswers());
    ASSERT_FALSE(bus.lineStarting("bound ").isEmpty());
    EXPECT_TRUE(keys.throughPortal());
    press("ctrl+alt+z"); // the portal's now, not the X server's
    bus.tell("activate reveal");
    bus.tell("activate known");
    ASSERT_TRUE(heard.reached(2));
    EXPECT_EQ(heard.said, (QStringList{"reveal", "known"}));

    bus.stopBus();
    ASSERT_TRUE(waitFor([&] { return !keys.throughPortal(); }));
    press("ctrl+alt+z");
    press("ctrl+alt+2");
    ASSERT_TRUE(heard.reached(4)) << heard.said.join('|').toStdString();
    EXPECT_EQ(heard.said.mid(2), (QStringList{"word", "unknown"}));
}

class GlobalKeysProgramX11 : public GuiTest {};

// A whole lesson by the keys alone: a word, its hidden translation, away.
TEST_F(GlobalKeysProgramX11, TheKeysBringRevealAndPutAwayWords)
{
    const std::string dict = dir.write("Слова.txt", cp("apple\tяблоко\r\n"));
    writeSettings(
        cp("[Настройки времени]\r\nПоказ=2\r\n[Настройки показа]\r\nНе повторять=1\r\nСкрывать перевод=1\r\n"));
    desktop::X11GlobalKeys keys;
    desktop::DesktopServices withKeys{dialogs, opener, sound, speech, fullScreen, clock, keys};
    app::Program program(withKeys, folders, setup());
    lesson::WordPopup *popup = program.popupWindow();
    app::MainWindow &main = program.mainWindow();
    ASSERT_TRUE(waitFor([&] { return main.isVisible(); }));
    QTest::qWait(100); // the keys are taken once the event loop runs

    press("ctrl+alt+z"); // no lesson yet: nothing
    QTest::qWait(300);
    EXPECT_FALSE(popup->isVisible());

    main.pathField()->setText(QString::fromStdString(dict));
    QTest::mouseClick(main.startButton(), Qt::LeftButton);
    ASSERT_TRUE(program.engine()->inLesson());
    press("ctrl+alt+z");
    ASSERT_TRUE(waitFor([&] { return popup->isVisible(); }));
    auto hidden = [&] {
        return testsupport::evaluate(popup->view()->view(),
                                     "document.readyState == 'complete' && getComputedStyle(nodistr).display")
            .toString();
    };
    ASSERT_TRUE(waitFor([&] { return hidden() == "none"; }, 30000)) << hidden().toStdString();
    press("ctrl+alt+x");
    ASSERT_TRUE(waitFor([&] { return hidden() == "inline"; }, 10000)) << hidden().toStdString();
    press("ctrl+alt+c");
    ASSERT_TRUE(waitFor([&] { return !popup->isVisible(); }));
    // The words ran out: the lesson ends with its message once the pop-up is put away.
    ASSERT_TRUE(waitFor([&] { return !program.engine()->inLesson(); }));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Запас слов в словаре исчерпан!");
}

} // namespace
