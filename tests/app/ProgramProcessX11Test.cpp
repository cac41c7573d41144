// The real executable on the test display: signals and an X server gone end it keeping the settings; installed read-only it uses the XDG folders; the global keys through the X server and the portal; the icon in a StatusNotifierItem panel.
#include "bench/process_tree.h"
#include "files/IniFile.h"
#include "progress/ProgressStore.h"
#include "support/FakePortalBus.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using testsupport::SmallDisk;
using testsupport::TempDir;

namespace {

bool poll(const std::function<bool()> &pred, int timeoutMs = 20000)
{
    QDeadlineTimer dl(timeoutMs);
    while (!pred()) {
        if (dl.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

QString run(const QString &program, const QStringList &args, int *rc = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    if (rc)
        *rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void xdotool(const QStringList &args)
{
    int rc = 0;
    run("xdotool", args, &rc);
    ASSERT_EQ(rc, 0) << args.join(' ').toStdString();
}

QPoint windowPosition(const QString &wid)
{
    const QString out = run("xdotool", {"getwindowgeometry", wid});
    const auto m = QRegularExpression("Position: (-?\\d+),(-?\\d+)").match(out);
    return m.hasMatch() ? QPoint(m.captured(1).toInt(), m.captured(2).toInt()) : QPoint(-99999, -99999);
}

// The program started on the test display, with its own folders, and a
// browser that only leaves a mark (the exit advertisement would call it).
class Program {
public:
    // extraEnv: "NAME=value" for the program's environment besides the test's.
    // keepLog: the program's standard error goes to log() rather than the test's.
    Program(const QString &executable, const TempDir &dir, const QStringList &extraEnv = {}, bool keepLog = false)
        : m_dir(dir)
    {
        namespace fs = std::filesystem;
        fs::create_directories(dir.file("home"));
        fs::create_directories(dir.file("tools"));
        const std::string browser = dir.file("tools/xdg-open");
        testsupport::writeAll(browser, "#!/bin/sh\necho \"$@\" >> '" + dir.file("browser-called") + "'\n");
        fs::permissions(browser, fs::perms::owner_all);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", qEnvironmentVariable("DISPLAY"));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("HOME", QString::fromStdString(dir.file("home")));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.file("config")));
        env.insert("XDG_DATA_HOME", QString::fromStdString(dir.file("data")));
        env.insert("PATH", QString::fromStdString(dir.file("tools")) + ":" + env.value("PATH"));
        env.insert("BROWSER", QString::fromStdString(browser));
        for (const QString &pair : extraEnv)
            env.insert(pair.section('=', 0, 0), pair.section('=', 1));
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(QString::fromStdString(dir.file("home")));
        if (keepLog)
            m_process.setStandardErrorFile(QString::fromStdString(dir.file("program.log")));
        else
            m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(executable, {});
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    qint64 pid() const { return m_process.processId(); }

    // The main window's X id, once it is on screen. Looked up anew each time:
    // the window raised at start may be made again (a new id) on a busy machine.
    QString mainWindow()
    {
        QString wid;
        poll([&] {
            wid = run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid()), "--name", "^Заучник$"})
                      .section('\n', 0, 0);
            return !wid.isEmpty();
        });
        return wid;
    }

    // Replaces the dictionary path by typing, as a person would; then types
    // into the interval field, whose value the program writes at once, so
    // the settings file tells when the keys before it have been taken.
    void typePath(const QString &wid, const QString &path, const std::string &settingsFile, const QString &mark)
    {
        xdotool({"windowactivate", "--sync", wid});
        xdotool({"mousemove", "--window", wid, "300", "15", "click", "1"});
        xdotool({"key", "--clearmodifiers", "ctrl+a"});
        xdotool({"type", "--delay", "10", path});
        typeInterval(wid, mark, settingsFile);
    }
    void typeInterval(const QString &wid, const QString &digits, const std::string &settingsFile)
    {
        xdotool({"mousemove", "--window", wid, "137", "65", "click", "1"});
        xdotool({"key", "--clearmodifiers", "ctrl+a"});
        xdotool({"type", "--delay", "10", digits});
        EXPECT_TRUE(poll([&] {
            return files::IniFile(QString::fromStdString(settingsFile)).readString("Настройки времени", "Интервал") ==
                   digits;
        })) << "the program did not take the keys";
    }
    // Moves the main window and waits until the window manager has moved it.
    void moveTo(const QString &wid, QPoint where, const std::string &settingsFile, const QString &mark)
    {
        const QPoint before = windowPosition(wid);
        xdotool({"windowmove", wid, QString::number(where.x()), QString::number(where.y())});
        EXPECT_TRUE(poll([&] { return windowPosition(wid) != before; })) << "the window did not move";
        typeInterval(wid, mark, settingsFile); // the move has reached the program too
    }
    // What the program wrote to its standard error so far (with keepLog).
    QString log() const { return QString::fromStdString(testsupport::readAll(m_dir.file("program.log"))); }
    // The first of the program's windows on screen whose name matches, or empty.
    QString visibleWindow(const QString &namePattern)
    {
        return run("xdotool",
                   {"search", "--all", "--onlyvisible", "--pid", QString::number(pid()), "--name", namePattern})
            .section('\n', 0, 0);
    }
    bool endsWithin(int ms) { return m_process.waitForFinished(ms); }
    QProcess &process() { return m_process; }
    bool browserCalled() const { return std::filesystem::exists(m_dir.file("browser-called")); }

private:
    const TempDir &m_dir;
    QProcess m_process;
};

} // namespace

// Logging out, kill and Ctrl+C: each signal runs the normal close, so the
// dictionary path typed and the place the window was moved to are kept, and
// no advertisement opens.
TEST(ProgramProcessX11, EachTerminationSignalKeepsThePathAndThePlace)
{
    const struct {
        int signal;
        QPoint place;
    } cases[] = {
        {SIGTERM, {400, 300}},
        {SIGHUP, {500, 350}},
        {SIGINT, {300, 420}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(strsignal(c.signal));
        TempDir dir;
        // A portable copy: the executable in a folder of its own, which holds its settings.
        const std::string bin = dir.file("bin");
        std::filesystem::create_directories(bin);
        std::filesystem::copy_file(ZAUCH_PROGRAM, bin + "/zauchnik");
        const std::string settingsFile = bin + "/Настройки.ini";
        files::IniFile ini(QString::fromStdString(settingsFile));
        ASSERT_TRUE(ini.writeInteger("Форма", "Left", 100));
        ASSERT_TRUE(ini.writeInteger("Форма", "Top", 100));
        ASSERT_TRUE(ini.writeString("Настройки словаря", "Словарь", "/old/d.txt"));

        Program program(QString::fromStdString(bin + "/zauchnik"), dir);
        const QString wid = program.mainWindow();
        ASSERT_FALSE(wid.isEmpty()) << "the main window did not come up";
        const QString path = QString("/tmp/new-%1/dictionary.txt").arg(c.signal);
        program.typePath(wid, path, settingsFile, "7");
        program.moveTo(wid, c.place, settingsFile, "8");

        ASSERT_EQ(::kill(pid_t(program.pid()), c.signal), 0);
        ASSERT_TRUE(program.endsWithin(15000));
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process().exitCode(), 0);

        EXPECT_EQ(ini.readString("Настройки словаря", "Словарь"), path);
        // The stored place is the frame's, a few pixels from where the client was put.
        EXPECT_NEAR(ini.readInteger("Форма", "Left", -1), c.place.x(), 40);
        EXPECT_NEAR(ini.readInteger("Форма", "Top", -1), c.place.y(), 60);
        EXPECT_NE(ini.readString("Форма", "eWidth"), ""); // every window wrote its place
        EXPECT_FALSE(program.browserCalled());
        EXPECT_FALSE(std::filesystem::exists(dir.file("config")));
    }
}

// An X server of the test's own, which the test may take away; openbox on it
// so that windows can be activated and moved. DISPLAY names it while it stands
// (the programs and tools the test starts go there).
class PrivateDisplay {
public:
    PrivateDisplay() : m_oldDisplay(qgetenv("DISPLAY"))
    {
        // Xvfb picks a free display number and tells it on its output.
        // Keys repeat only when held for seconds: a key xdotool sends on a
        // busy machine is pressed once, whatever time its release takes.
        m_server.start("Xvfb",
                       {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-ardelay", "5000"});
        if (!m_server.waitForStarted())
            return;
        QString number;
        poll([&] {
            m_server.waitForReadyRead(100);
            number += QString::fromLatin1(m_server.readAllStandardOutput());
            return number.contains('\n');
        });
        if (number.trimmed().isEmpty())
            return;
        qputenv("DISPLAY", ":" + number.trimmed().toLatin1());
        m_manager.start("openbox", {});
        m_ok = poll([] { return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"); });
    }
    ~PrivateDisplay()
    {
        for (QProcess *p : {&m_manager, &m_server})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
        qputenv("DISPLAY", m_oldDisplay);
    }
    bool ok() const { return m_ok; }
    // The server dies, as one killed or crashed would.
    void kill()
    {
        m_server.kill();
        m_server.waitForFinished(10000);
    }

private:
    QByteArray m_oldDisplay;
    QProcess m_server, m_manager;
    bool m_ok = false;
};

// When the X server goes away, Qt's X11 plugin ends the program at once,
// without closing a window: the path typed since the start and the place the
// window was moved to are written all the same.
TEST(ProgramProcessX11, AnXServerGoneKeepsThePathTypedAndThePlace)
{
    TempDir dir;
    const std::string bin = dir.file("bin");
    std::filesystem::create_directories(bin);
    std::filesystem::copy_file(ZAUCH_PROGRAM, bin + "/zauchnik");
    const std::string settingsFile = bin + "/Настройки.ini";
    files::IniFile ini(QString::fromStdString(settingsFile));
    ASSERT_TRUE(ini.writeInteger("Форма", "Left", 100));
    ASSERT_TRUE(ini.writeInteger("Форма", "Top", 100));
    ASSERT_TRUE(ini.writeString("Настройки словаря", "Словарь", "/old/d.txt"));

    PrivateDisplay display;
    ASSERT_TRUE(display.ok()) << "no X server of the test's own";
    Program program(QString::fromStdString(bin + "/zauchnik"), dir);
    const QString wid = program.mainWindow();
    ASSERT_FALSE(wid.isEmpty()) << "the main window did not come up";
    const QString path = "/tmp/typed-before-the-server-went/dictionary.txt";
    program.typePath(wid, path, settingsFile, "7");
    program.moveTo(wid, {420, 310}, settingsFile, "8");
    ASSERT_EQ(ini.readString("Настройки словаря", "Словарь"), "/old/d.txt"); // not written before the end

    display.kill();
    ASSERT_TRUE(program.endsWithin(15000)) << "the program did not end with its X server";
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit); // ended, not crashed
    EXPECT_EQ(ini.readString("Настройки словаря", "Словарь"), path);
    EXPECT_NEAR(ini.readInteger("Форма", "Left", -1), 420, 40);
    EXPECT_NEAR(ini.readInteger("Форма", "Top", -1), 310, 60);
    EXPECT_NE(ini.readString("Форма", "eWidth"), ""); // every window's place
    EXPECT_FALSE(program.browserCalled());
}

// A dictionary whose path holds letters the settings file's code page lacks
// (Latin, Polish and Japanese): the program started on that file finds it,
// "Запуск" starts the lesson, and the path is written back whole at the end.
TEST(ProgramProcessX11, APathInThreeScriptsSurvivesARestart)
{
    TempDir dir;
    const std::string bin = dir.file("bin");
    std::filesystem::create_directories(bin);
    std::filesystem::copy_file(ZAUCH_PROGRAM, bin + "/zauchnik");
    const QString folder = QString::fromStdString(dir.file("josé/Słowniki"));
    std::filesystem::create_directories(folder.toStdString());
    const QString path = folder + "/日本.txt";
    testsupport::writeAll(path.toStdString(), "cat\t\xEA\xEE\xF8\xEA\xE0\r\n");
    const std::string settingsFile = bin + "/Настройки.ini";
    files::IniFile ini(QString::fromStdString(settingsFile));
    ASSERT_TRUE(ini.writeString("Настройки словаря", "Словарь", path));

    Program program(QString::fromStdString(bin + "/zauchnik"), dir);
    const QString wid = program.mainWindow();
    ASSERT_FALSE(wid.isEmpty()) << "the main window did not come up";
    xdotool({"windowactivate", "--sync", wid});
    xdotool({"mousemove", "--window", wid, "460", "50", "click", "1"}); // "Запуск"
    // The lesson has started: the main window has gone to the notification area.
    EXPECT_TRUE(poll([&] {
        return !run("xwininfo", {"-id", wid}).contains("IsViewable");
    })) << "the dictionary was not found";

    ASSERT_EQ(::kill(pid_t(program.pid()), SIGTERM), 0);
    ASSERT_TRUE(program.endsWithin(15000));
    EXPECT_EQ(ini.readString("Настройки словаря", "Словарь"), path);
    const std::string stored = testsupport::readAll(settingsFile);
    EXPECT_NE(stored.find("&#26085;&#26412;.txt"), std::string::npos) << stored; // 日本, as references
}

// Installed under a prefix that cannot be written (as /usr): the settings
// file is made in the user's configuration folder, the sample dictionaries
// are copied into his data folder, and the page process comes from the
// installed library folder.
TEST(ProgramProcessX11, InstalledReadOnlyUsesTheUsersFolders)
{
    TempDir dir;
    const std::string prefix = dir.file("prefix");
    std::filesystem::create_directories(prefix);
    SmallDisk disk(prefix, "2g");
    NEED_MOUNT(disk);
    int rc = -1;
    run("cmake", {"--install", ZAUCH_BUILD_DIR, "--prefix", QString::fromStdString(prefix)}, &rc);
    ASSERT_EQ(rc, 0);
    ASSERT_TRUE(disk.makeReadOnly());
    ASSERT_TRUE(std::filesystem::exists(prefix + "/bin/zauchnik"));
    ASSERT_FALSE(std::filesystem::exists(prefix + "/bin/zauchnik-web.so"));

    Program program(QString::fromStdString(prefix + "/bin/zauchnik"), dir);
    const QString wid = program.mainWindow();
    ASSERT_FALSE(wid.isEmpty()) << "the main window did not come up";

    const std::string sample = "Английский - пример.txt";
    EXPECT_EQ(testsupport::readAll(dir.file("data") + "/zauchnik/Словари/" + sample),
              testsupport::readAll(std::string(ZAUCH_SOURCE_DIR) + "/Словари/" + sample));
    const std::string settingsFile = dir.file("config") + "/zauchnik/Настройки.ini";
    EXPECT_TRUE(std::filesystem::exists(settingsFile)); // the time mode is written at start

    const QString path = QString::fromStdString(dir.file("home") + "/mine.txt"); // typed: Latin letters only
    program.typePath(wid, path, settingsFile, "5");

    // "Словари" starts the web engine: its page process, installed in the
    // library folder beside the web module.
    xdotool({"mousemove", "--window", wid, "460", "100", "click", "1"});
    const std::string pages =
        (std::filesystem::path(prefix + "/bin") / ZAUCH_MODULE_FROM_BIN / "zauchnik-pages").lexically_normal().string();
    EXPECT_TRUE(poll(
        [&] {
            const QSet<qint64> tree = probe::processTree(program.pid());
            return std::any_of(tree.cbegin(), tree.cend(), [&](qint64 pid) {
                std::error_code ec;
                return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).string() == pages;
            });
        },
        60000))
        << "no page process from " << pages;

    ASSERT_EQ(::kill(pid_t(program.pid()), SIGTERM), 0);
    ASSERT_TRUE(program.endsWithin(15000));
    EXPECT_EQ(files::IniFile(QString::fromStdString(settingsFile)).readString("Настройки словаря", "Словарь"), path);
}

namespace {

// A portable copy of the program with a dictionary of three words, by
// request only (no timed word), and its settings file.
struct KeysCopy {
    explicit KeysCopy(const TempDir &dir) : bin(dir.file("bin")), settingsFile(bin + "/Настройки.ini")
    {
        std::filesystem::create_directories(bin);
        std::filesystem::copy_file(ZAUCH_PROGRAM, bin + "/zauchnik");
        // The web and chart modules, the page process and the manual beside it, as the build has them.
        for (const char *name : {"zauchnik-web.so", "zauchnik-pages", "zauchnik-charts.so", "manual"})
            std::filesystem::create_symlink(std::string(ZAUCH_BUILD_DIR) + "/" + name, bin + "/" + name);
        testsupport::writeAll(dictionary, "cat\tdog\r\nsun\tmoon\r\nsea\tsky\r\n");
        EXPECT_TRUE(ini.writeString("Настройки словаря", "Словарь", QString::fromStdString(dictionary)));
        EXPECT_TRUE(ini.writeInteger("Настройки времени", "Показ", 2));
    }
    QString executable() const { return QString::fromStdString(bin + "/zauchnik"); }
    // "Запуск" on the main window; true once the lesson has hidden it.
    bool startLesson(const QString &wid) const
    {
        xdotool({"windowactivate", "--sync", wid});
        xdotool({"mousemove", "--window", wid, "460", "50", "click", "1"});
        return poll([&] { return !run("xwininfo", {"-id", wid}).contains("IsViewable"); });
    }

    const std::string bin;
    const std::string settingsFile;
    const std::string dictionary = bin + "/keys-dictionary.txt";
    files::IniFile ini{QString::fromStdString(settingsFile)};
};

// With no session bus the keys are the X server's at once.
const QString kNoBus = "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zauchnik-test-bus";

} // namespace

// On a display without a notification area the lesson shows its stand-in
// window, and the keys sent to the X server bring a word and put it away.
TEST(ProgramProcessX11, AGlobalKeyBringsAWordWithoutATray)
{
    TempDir dir;
    KeysCopy copy(dir);
    PrivateDisplay display; // no notification area on it
    ASSERT_TRUE(display.ok()) << "no X server of the test's own";
    Program program(copy.executable(), dir, {kNoBus});
    const QString wid = program.mainWindow();
    ASSERT_FALSE(wid.isEmpty()) << "the main window did not come up";
    ASSERT_TRUE(copy.startLesson(program.mainWindow())) << "the lesson did not start";
    EXPECT_TRUE(poll([&] { return !program.visibleWindow("^keys-dictionary$").isEmpty(); })) << "no stand-in";
    EXPECT_TRUE(program.visibleWindow("^popup$").isEmpty());

    xdotool({"key", "ctrl+alt+z"});
    EXPECT_TRUE(poll([&] { return !program.visibleWindow("^popup$").isEmpty(); })) << "no word came";
    xdotool({"key", "ctrl+alt+c"});
    EXPECT_TRUE(poll([&] { return program.visibleWindow("^popup$").isEmpty(); })) << "the word stayed";
    xdotool({"key", "ctrl+alt+z"});
    EXPECT_TRUE(poll([&] { return !program.visibleWindow("^popup$").isEmpty(); })) << "no second word";

    ASSERT_EQ(::kill(pid_t(program.pid()), SIGTERM), 0);
    ASSERT_TRUE(program.endsWithin(15000));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
}

// Another X client holds Ctrl+Alt+X before the program starts: a box says so,
// naming the key, once; the word and close keys work all the same.
TEST(ProgramProcessX11, AKeyAnotherClientHoldsIsToldAndTheOthersWork)
{
    TempDir dir;
    KeysCopy copy(dir);
    PrivateDisplay display;
    ASSERT_TRUE(display.ok()) << "no X server of the test's own";
    QProcess other; // holds the key until its input closes
    other.start(ZAUCH_KEY_GRABBER, {"x"});
    ASSERT_TRUE(other.waitForReadyRead(10000));
    ASSERT_EQ(QString::fromUtf8(other.readLine()).trimmed(), "grabbed");

    Program program(copy.executable(), dir, {kNoBus}, true);
    const QString wid = program.mainWindow();
    ASSERT_FALSE(wid.isEmpty()) << "the main window did not come up";
    QString box;
    ASSERT_TRUE(poll([&] { return !(box = program.visibleWindow("^Глобальные клавиши$")).isEmpty(); })) << "no message";
    const QString taken = "Сочетание Ctrl+Alt+X («Показать перевод») уже занято другой программой";
    EXPECT_TRUE(poll([&] { return program.log().contains(taken); })) << program.log().toStdString();
    xdotool({"windowactivate", "--sync", box});
    xdotool({"key", "Escape"}); // Esc: should the key repeat, the main window does nothing with it
    ASSERT_TRUE(poll([&] { return program.visibleWindow("^Глобальные клавиши$").isEmpty(); }));

    ASSERT_TRUE(copy.startLesson(program.mainWindow())) << "the lesson did not start";
    xdotool({"key", "ctrl+alt+z"});
    EXPECT_TRUE(poll([&] { return !program.visibleWindow("^popup$").isEmpty(); }))
        << "no word came; the program said: " << program.log().toStdString();
    xdotool({"key", "ctrl+alt+c"});
    EXPECT_TRUE(poll([&] { return program.visibleWindow("^popup$").isEmpty(); })) << "the word stayed";
    EXPECT_EQ(program.log().count(taken), 1) << program.log().toStdString();

    ASSERT_EQ(::kill(pid_t(program.pid()), SIGTERM), 0);
    ASSERT_TRUE(program.endsWithin(15000));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    other.closeWriteChannel();
    other.waitForFinished();
}

// Where the session bus has a portal with global shortcuts, the keys are
// asked of it, on X11 too. When the bus goes, the program runs on with the
// keys grabbed from the X server, and ends keeping its settings (the keys
// chosen in it among them).
TEST(ProgramProcessX11, ASessionBusThatGoesLeavesTheKeysAndTheSettings)
{
    TempDir dir;
    KeysCopy copy(dir);
    ASSERT_TRUE(copy.ini.writeString("Дополнительно", "Клавиша слова", "Ctrl+Alt+Q"));
    testsupport::FakePortalBus bus;
    ASSERT_TRUE(bus.running());
    PrivateDisplay display; // the keys are free on it whatever the tests before left
    ASSERT_TRUE(display.ok()) << "no X server of the test's own";
    Program program(copy.executable(), dir, {"DBUS_SESSION_BUS_ADDRESS=" + bus.address()});
    const QString wid = program.mainWindow();
    ASSERT_FALSE(wid.isEmpty()) << "the main window did not come up";
    const QString bound = bus.lineStarting("bound ", 20000);
    EXPECT_TRUE(bound.contains("word=CTRL+ALT+q")) << bound.toStdString();
    ASSERT_TRUE(copy.startLesson(program.mainWindow())) << "the lesson did not start";
    bus.tell("activate word");
    EXPECT_TRUE(poll([&] { return !program.visibleWindow("^popup$").isEmpty(); })) << "no word from the portal";
    bus.tell("activate close");
    EXPECT_TRUE(poll([&] { return program.visibleWindow("^popup$").isEmpty(); })) << "the word stayed";

    bus.stopBus();
    // The grabs come once the program has heard of it: the key is pressed until a word comes.
    EXPECT_TRUE(poll([&] {
        xdotool({"key", "ctrl+alt+q"});
        return poll([&] { return !program.visibleWindow("^popup$").isEmpty(); }, 1000);
    })) << "no word by the X server's key";
    EXPECT_EQ(program.process().state(), QProcess::Running);

    ASSERT_EQ(::kill(pid_t(program.pid()), SIGTERM), 0);
    ASSERT_TRUE(program.endsWithin(15000));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(copy.ini.readString("Дополнительно", "Клавиша слова"), "Ctrl+Alt+Q");
    EXPECT_EQ(copy.ini.readString("Настройки словаря", "Словарь"), QString::fromStdString(copy.dictionary));
    EXPECT_NE(copy.ini.readString("Форма", "eWidth"), ""); // every window wrote its place
}

namespace {

// Xfce's panel with its notification area, which is a StatusNotifierItem
// watcher and host (as KDE's, LXQt's and GNOME's AppIndicator extension
// are), on a session bus of the test's own and the display DISPLAY names.
class StatusNotifierPanel {
public:
    explicit StatusNotifierPanel(const TempDir &dir)
    {
        // One panel along the top, holding only the notification area.
        const std::string channels = dir.file("xdg/xfce4/xfconf/xfce-perchannel-xml");
        std::filesystem::create_directories(channels);
        std::filesystem::copy_file(ZAUCH_SOURCE_DIR "/tests/support/xfce4-panel.xml", channels + "/xfce4-panel.xml");
        // The panel's settings service is started by the bus, so the bus has the folders too.
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("XDG_CONFIG_HOME", QString::fromStdString(dir.file("xdg")));
        m_env.insert("XDG_CACHE_HOME", QString::fromStdString(dir.file("xdg-cache")));
        m_env.insert("DISPLAY", qEnvironmentVariable("DISPLAY"));
        m_bus.setProcessEnvironment(m_env);
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        if (!m_bus.waitForStarted() || !poll([this] { return m_bus.canReadLine() || m_bus.waitForReadyRead(50); }))
            return;
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        m_env.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
        startPanel();
    }
    ~StatusNotifierPanel()
    {
        killPanel();
        m_bus.kill();
        m_bus.waitForFinished(10000);
    }

    const QString &address() const { return m_address; }
    void startPanel()
    {
        m_panel.setProcessEnvironment(m_env);
        m_panel.setStandardOutputFile(QProcess::nullDevice());
        m_panel.setStandardErrorFile(QProcess::nullDevice());
        m_panel.start("xfce4-panel", {"--disable-wm-check"});
        m_up = poll([this] {
            return call("/StatusNotifierWatcher", "org.freedesktop.DBus.Properties.Get",
                        {"org.kde.StatusNotifierWatcher", "IsStatusNotifierHostRegistered"},
                        "org.kde.StatusNotifierWatcher")
                .contains("true");
        });
    }
    // The panel ends as one that crashed would.
    void killPanel()
    {
        if (m_panel.state() == QProcess::NotRunning)
            return;
        m_panel.kill();
        m_panel.waitForFinished(10000);
    }
    bool up() const { return m_up; }

    // The items the watcher holds, as "service/path" or "service".
    QString items()
    {
        return call("/StatusNotifierWatcher", "org.freedesktop.DBus.Properties.Get",
                    {"org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems"},
                    "org.kde.StatusNotifierWatcher");
    }
    // A method of an object on the bus, as gdbus prints its answer (empty on an error).
    QString call(const QString &path, const QString &method, const QStringList &args, const QString &dest) const
    {
        QProcess p;
        p.start("gdbus", QStringList{"call", "--address", m_address, "--dest", dest, "--object-path", path, "--method",
                                     method, "--"} +
                             args);
        p.waitForFinished(10000);
        return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    }

private:
    QProcessEnvironment m_env;
    QProcess m_bus, m_panel;
    QString m_address;
    bool m_up = false;
};

// The item's bus name in what the watcher holds: ['org.kde.StatusNotifierItem-123-1/StatusNotifierItem'].
QString itemService(const QString &items)
{
    const auto m = QRegularExpression("'([^'/]+)(/[^']*)?'").match(items);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

// Where the notification area is a StatusNotifierItem host: the icon is on
// the panel from the lesson's start, with the words' page process started
// already; a click on it brings a word; the menu the host draws has the
// default item marked and "Выход" last; the panel killed and started again
// shows the icon again.
TEST(ProgramProcessX11, AStatusNotifierPanelShowsTheIconAndItsClickAWord)
{
    if (QStandardPaths::findExecutable("xfce4-panel").isEmpty() || QStandardPaths::findExecutable("gdbus").isEmpty())
        GTEST_SKIP() << "xfce4-panel or gdbus is not installed (scripts/setup.sh installs both)";
    TempDir dir;
    KeysCopy copy(dir);
    PrivateDisplay display;
    ASSERT_TRUE(display.ok()) << "no X server of the test's own";
    StatusNotifierPanel panel(dir);
    ASSERT_TRUE(panel.up()) << "the panel's notification area did not come up";
    Program program(copy.executable(), dir, {"DBUS_SESSION_BUS_ADDRESS=" + panel.address()});
    const QString wid = program.mainWindow();
    ASSERT_FALSE(wid.isEmpty()) << "the main window did not come up";
    ASSERT_TRUE(copy.startLesson(program.mainWindow())) << "the lesson did not start";

    QString service;
    ASSERT_TRUE(poll([&] { return !(service = itemService(panel.items())).isEmpty(); })) << "no item on the panel";
    EXPECT_TRUE(program.visibleWindow("^keys-dictionary$").isEmpty()) << "the stand-in came although a tray is there";
    // The page process runs before any click (a host tells nobody where the pointer is).
    EXPECT_TRUE(poll(
        [&] {
            for (qint64 pid : probe::processTree(program.pid()))
                if (pid != program.pid() &&
                    QFile::symLinkTarget(QString("/proc/%1/exe").arg(pid)).endsWith("zauchnik-pages"))
                    return true;
            return false;
        },
        10000))
        << "no page process before the first click";

    // The host draws the menu: the default item carries the program's picture, "Выход" is last.
    const QString menuPath = QRegularExpression("objectpath '([^']+)'")
                                 .match(panel.call("/StatusNotifierItem", "org.freedesktop.DBus.Properties.Get",
                                                   {"org.kde.StatusNotifierItem", "Menu"}, service))
                                 .captured(1);
    ASSERT_FALSE(menuPath.isEmpty());
    const QString layout =
        panel.call(menuPath, "com.canonical.dbusmenu.GetLayout", {"0", "-1", "['label', 'icon-data']"}, service);
    QStringList labels;
    for (auto it = QRegularExpression("'label': <'([^']*)'>").globalMatch(layout); it.hasNext();)
        labels << it.next().captured(1);
    ASSERT_GE(labels.size(), 4) << layout.left(2000).toStdString();
    EXPECT_EQ(labels.first(), "Показать новое слово");
    EXPECT_EQ(labels[1], "Показать программу");
    EXPECT_EQ(labels.last(), "Выход");
    const qsizetype first = layout.indexOf("Показать новое слово");
    const qsizetype item = layout.lastIndexOf("{", first);
    EXPECT_TRUE(layout.mid(item, layout.indexOf("}", first) - item).contains("icon-data"))
        << "the default item is not marked";

    // A real click on the icon in the panel: the notification area is the
    // panel's only plugin, so the icon is near the panel's left end.
    const QString panelWindow =
        run("xdotool", {"search", "--onlyvisible", "--class", "xfce4-panel"}).section('\n', 0, 0);
    ASSERT_FALSE(panelWindow.isEmpty());
    bool shown = false;
    for (int x : {15, 10, 25, 40}) {
        xdotool({"mousemove", "--window", panelWindow, QString::number(x), "15", "click", "1"});
        if ((shown = poll([&] { return !program.visibleWindow("^popup$").isEmpty(); }, 5000)))
            break;
    }
    EXPECT_TRUE(shown) << "the click on the icon brought no word";
    xdotool({"key", "Escape"});
    EXPECT_TRUE(poll([&] { return program.visibleWindow("^popup$").isEmpty(); })) << "Esc left the word";

    // The panel goes and comes back: the icon comes back with it.
    panel.killPanel();
    panel.startPanel();
    ASSERT_TRUE(panel.up()) << "the panel did not come back";
    EXPECT_TRUE(poll([&] { return !itemService(panel.items()).isEmpty(); })) << "the icon did not come back";
    panel.call("/StatusNotifierItem", "org.kde.StatusNotifierItem.Activate", {"0", "0"}, itemService(panel.items()));
    EXPECT_TRUE(poll([&] { return !program.visibleWindow("^popup$").isEmpty(); })) << "no word after the comeback";

    ASSERT_EQ(::kill(pid_t(program.pid()), SIGTERM), 0);
    ASSERT_TRUE(program.endsWithin(15000));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
}

namespace {

// What tests/support/atspi_walk.py says of the program, on the bus given.
QString screenReader(const QString &bus, const QStringList &args, int *rc)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start("/usr/bin/python3", QStringList{ZAUCH_SOURCE_DIR "/tests/support/atspi_walk.py"} + args);
    p.waitForFinished(60000);
    *rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

// A screen reader, through the accessibility bus: every control of the main
// window that takes the keyboard has a Russian name, and a word, asked for
// with the keyboard only, is read within 2 s of the key: first with its
// translation hidden, then, after Enter, with it.
TEST(ProgramProcessX11, AScreenReaderFindsEachControlNamedAndReadsTheWord)
{
    int rc = 0;
    run("/usr/bin/python3", {"-c", "import pyatspi"}, &rc);
    if (rc != 0)
        GTEST_SKIP() << "python3-pyatspi is not installed (scripts/setup.sh installs it)";
    TempDir dir;
    KeysCopy copy(dir);
    ASSERT_TRUE(copy.ini.writeInteger("Настройки показа", "Скрывать перевод", 1));
    PrivateDisplay display;
    ASSERT_TRUE(display.ok()) << "no X server of the test's own";
    QProcess bus;
    bus.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    ASSERT_TRUE(bus.waitForStarted() && poll([&] { return bus.canReadLine() || bus.waitForReadyRead(50); }));
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();
    {
        Program program(copy.executable(), dir,
                        {"DBUS_SESSION_BUS_ADDRESS=" + address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"});
        const QString wid = program.mainWindow();
        ASSERT_FALSE(wid.isEmpty()) << "the main window did not come up";

        const QString controls = screenReader(address, {"controls", QString::number(program.pid())}, &rc);
        ASSERT_EQ(rc, 0) << controls.toStdString();
        const QStringList lines = controls.split('\n');
        EXPECT_GE(lines.size(), 17) << controls.toStdString(); // 6 commands, 3 choices, 3 fields, 5 switches
        const QRegularExpression russian("[А-Яа-яЁё]");
        for (const QString &line : lines)
            EXPECT_TRUE(line.section('\t', 2, 2).contains(russian)) << line.toStdString();
        EXPECT_TRUE(controls.contains("Заучник\tpush button\tВыбрать словарь\t")) << controls.toStdString();

        // Enter in the path field starts the lesson; the word key brings a word.
        const QString main = program.mainWindow();
        xdotool({"windowactivate", "--sync", main});
        xdotool({"key", "Return"});
        ASSERT_TRUE(poll([&] { return !run("xwininfo", {"-id", main}).contains("IsViewable"); }))
            << "the lesson did not start";
        xdotool({"key", "ctrl+alt+z"});
        QString read = screenReader(address, {"word", QString::number(program.pid()), "cat — (перевод скрыт)", "2"}, &rc);
        EXPECT_EQ(rc, 0) << read.toStdString();
        EXPECT_EQ(read, "notification\tcat — (перевод скрыт)");
        // The word was asked for, so the keyboard is in it: Enter reveals the translation.
        ASSERT_TRUE(poll([&] { return !program.visibleWindow("^popup$").isEmpty(); }));
        xdotool({"key", "Return"});
        read = screenReader(address, {"word", QString::number(program.pid()), "cat — dog", "2"}, &rc);
        EXPECT_EQ(rc, 0) << read.toStdString();
        // The page itself is there too, drawn by the page process with the
        // engine's accessibility on.
        read = screenReader(address, {"page", "dog", "20"}, &rc);
        EXPECT_EQ(rc, 0) << read.toStdString();

        ASSERT_EQ(::kill(pid_t(program.pid()), SIGTERM), 0);
        ASSERT_TRUE(program.endsWithin(15000));
    }
    bus.kill();
    bus.waitForFinished(10000);
}

namespace {

// The accessibility bus of a test: a session bus of its own, on which the
// program's controls are published.
class AccessibilityBus {
public:
    AccessibilityBus()
    {
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        if (m_bus.waitForStarted() && poll([&] { return m_bus.canReadLine() || m_bus.waitForReadyRead(50); }))
            m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    }
    ~AccessibilityBus()
    {
        m_bus.kill();
        m_bus.waitForFinished(10000);
    }
    const QString &address() const { return m_address; }
    QStringList environment() const
    {
        return {"DBUS_SESSION_BUS_ADDRESS=" + m_address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"};
    }

private:
    QProcess m_bus;
    QString m_address;
};

bool pyatspiMissing()
{
    int rc = 0;
    run("/usr/bin/python3", {"-c", "import pyatspi"}, &rc);
    return rc != 0;
}

} // namespace

// Every window the main window opens, reached with the keyboard alone, has a
// Russian name on every control that takes the keyboard, as a screen reader
// finds it; the statistics chart tells its figures in words.
TEST(ProgramProcessX11, AScreenReaderFindsEveryControlOfEveryWindowNamed)
{
    if (pyatspiMissing())
        GTEST_SKIP() << "python3-pyatspi is not installed (scripts/setup.sh installs it)";
    TempDir dir;
    KeysCopy copy(dir);
    const QDate today = QDate::currentDate();
    testsupport::writeAll(copy.bin + "/Статистика.txt",
                          today.addDays(-2).toString(Qt::ISODate).toStdString() + "\t12\t5\t" + copy.dictionary +
                              "\r\n" + today.addDays(-1).toString(Qt::ISODate).toStdString() + "\t20\t9\t" +
                              copy.dictionary + "\r\n");
    PrivateDisplay display;
    ASSERT_TRUE(display.ok()) << "no X server of the test's own";
    AccessibilityBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    Program program(copy.executable(), dir, bus.environment());
    const QString main = program.mainWindow();
    ASSERT_FALSE(main.isEmpty()) << "the main window did not come up";
    const QRegularExpression russian("[А-Яа-яЁё]");
    QString all;
    // Walks the window named `title`: each control is named in Russian.
    const auto walk = [&](const QString &title) {
        int rc = 0;
        const QString controls = screenReader(bus.address(), {"controls", QString::number(program.pid()), title}, &rc);
        EXPECT_EQ(rc, 0) << title.toStdString() << ": " << controls.toStdString();
        EXPECT_FALSE(controls.isEmpty()) << title.toStdString();
        // A control is named in Russian; a table's cell holds the user's data, and is read as it is.
        for (const QString &line : controls.split('\n', Qt::SkipEmptyParts))
            if (line.section('\t', 1, 1) == "table cell")
                EXPECT_FALSE(line.section('\t', 2, 2).isEmpty()) << line.toStdString();
            else
                EXPECT_TRUE(line.section('\t', 2, 2).contains(russian)) << line.toStdString();
        all += controls + '\n';
    };
    // From the main window's focused control, `tabs` presses of Tab and Enter.
    const auto press = [&](int tabs, const QStringList &thenKeys = {}) {
        xdotool({"windowactivate", "--sync", program.mainWindow()});
        for (int i = 0; i < tabs; ++i)
            xdotool({"key", "Tab"});
        xdotool({"key", "Return"});
        for (const QString &k : thenKeys) {
            QThread::msleep(300);
            xdotool({"key", k});
        }
    };
    const auto opened = [&](const QString &titlePattern) {
        return poll([&] { return !program.visibleWindow(titlePattern).isEmpty(); });
    };
    const auto closeActive = [&](const QString &titlePattern, const char *key) {
        xdotool({"windowactivate", "--sync", program.visibleWindow(titlePattern)});
        xdotool({"key", key});
        EXPECT_TRUE(poll([&] { return program.visibleWindow(titlePattern).isEmpty(); })) << titlePattern.toStdString();
    };

    walk("Заучник");
    // The focus starts in the path field: "Редактор" is three Tabs on.
    press(3);
    ASSERT_TRUE(opened("^Редактор словарей")) << "the editor did not open";
    walk(QString::fromUtf8(run("xdotool", {"getwindowname", program.visibleWindow("^Редактор словарей")}).toUtf8()));
    closeActive("^Редактор словарей", "alt+F4");
    // Back on "Редактор": "Словари" is the next one.
    press(1);
    ASSERT_TRUE(opened("^Словари$")) << "the dictionaries window did not open";
    walk("Словари");
    closeActive("^Словари$", "alt+F4");
    // "Справка", then its items.
    press(1, {"Return"});
    ASSERT_TRUE(opened("^Заучник — руководство$")) << "the manual did not open";
    walk("Заучник — руководство");
    closeActive("^Заучник — руководство$", "Escape");
    press(0, {"Down", "Return"});
    ASSERT_TRUE(opened("^О программе$")) << "the about box did not open";
    walk("О программе");
    closeActive("^О программе$", "Escape");
    press(0, {"Down", "Down", "Return"});
    ASSERT_TRUE(opened("^Реклама$")) << "the advertising window did not open";
    walk("Реклама");
    closeActive("^Реклама$", "alt+F4");
    press(0, {"Up", "Return"});
    ASSERT_TRUE(opened("^Статистика$")) << "the statistics window did not open";
    walk("Статистика");
    // The chart says what it shows.
    EXPECT_TRUE(all.contains("Статистика\tfiller\tГрафик за последние 30 дней\tЗа последние 30 дней: показано слов — "
                             "32, открыто переводов — 14, дней с занятиями — 2."))
        << all.toStdString();
    closeActive("^Статистика$", "alt+F4");

    ASSERT_EQ(::kill(pid_t(program.pid()), SIGTERM), 0);
    EXPECT_TRUE(program.endsWithin(15000));
}

// The keyboard alone, as xdotool presses keys: a sample dictionary chosen in
// the open dialog, a lesson started, a word called, revealed and put away,
// the main window brought back from the pop-up's menu, and a dictionary of
// three words built in the editor and saved.
TEST(ProgramProcessX11, TheKeyboardAloneTakesALessonAndBuildsADictionary)
{
    TempDir dir;
    KeysCopy copy(dir);
    ASSERT_TRUE(copy.ini.writeString("Настройки словаря", "Словарь", ""));
    ASSERT_TRUE(copy.ini.writeInteger("Настройки показа", "Скрывать перевод", 1));
    std::filesystem::create_directories(dir.file("dicts"));
    std::filesystem::copy_file(ZAUCH_SOURCE_DIR "/Словари/Английский - основы.html", dir.file("dicts/basics.html"));
    PrivateDisplay display;
    ASSERT_TRUE(display.ok()) << "no X server of the test's own";
    Program program(copy.executable(), dir, {kNoBus});
    const QString main = program.mainWindow();
    ASSERT_FALSE(main.isEmpty()) << "the main window did not come up";
    const auto keys = [](const QStringList &names) {
        for (const QString &k : names) {
            xdotool({"key", "--clearmodifiers", k});
            QThread::msleep(250);
        }
    };
    const auto type = [](const QString &text) { xdotool({"type", "--delay", "20", text}); };
    const auto shows = [&](const QString &pattern) {
        return poll([&] { return !program.visibleWindow(pattern).isEmpty(); });
    };
    const auto gone = [&](const QString &pattern) {
        return poll([&] { return program.visibleWindow(pattern).isEmpty(); });
    };
    // One revealed translation of the dictionary, as the progress file counts them.
    const auto revealedOnce = [&] {
        const progress::ProgressStore store(QString::fromStdString(copy.bin + "/Прогресс.sqlite"),
                                            progress::ProgressStore::Access::ReadOnly);
        for (const progress::ProgressStore::DailyCount &d : store.daily())
            if (d.dictionary == QString::fromStdString(dir.file("dicts/basics.html")))
                return d.revealed == 1;
        return false;
    };

    // The focus starts in the path field; "..." is the next control.
    xdotool({"windowactivate", "--sync", main});
    keys({"Tab", "Return"});
    ASSERT_TRUE(shows("^Выбор словаря$")) << "the open dialog did not come";
    QThread::msleep(300);
    type(QString::fromStdString(dir.file("dicts/basics.html")));
    keys({"Return"});
    ASSERT_TRUE(gone("^Выбор словаря$"));
    // Back on "...": "Запуск" is the next control.
    keys({"Tab", "Return"});
    ASSERT_TRUE(poll([&] { return !run("xwininfo", {"-id", main}).contains("IsViewable"); }))
        << "the lesson did not start";
    keys({"ctrl+alt+z"});
    ASSERT_TRUE(shows("^popup$")) << "no word came";
    QThread::msleep(500);
    keys({"Return"}); // the translation
    keys({"Escape"});
    EXPECT_TRUE(gone("^popup$")) << "Escape did not put the word away";
    // One revealed translation is counted as the word goes.
    EXPECT_TRUE(poll(revealedOnce)) << "the translation was not revealed";
    // Another word, and from its menu the way back to the main window.
    keys({"ctrl+alt+z"});
    ASSERT_TRUE(shows("^popup$"));
    QThread::msleep(500);
    keys({"Menu", "Up", "Return"});
    ASSERT_TRUE(shows("^Заучник$")) << "the main window did not come back";

    // "Запуск" has the focus again: "Редактор" is the next control.
    xdotool({"windowactivate", "--sync", program.mainWindow()});
    keys({"Tab", "Return"});
    ASSERT_TRUE(shows("^Редактор словарей$")) << "the editor did not open";
    QThread::msleep(300);
    for (const auto &[word, translation] : {std::pair{"cat", "dog"}, {"sun", "moon"}, {"sea", "sky"}}) {
        keys({"Insert"});
        type(word);
        keys({"Tab"});
        type(translation);
        keys({"Return"});
    }
    keys({"ctrl+s"}); // a new table asks where
    ASSERT_TRUE(shows("^Сохранение словаря$")) << "the save dialog did not come";
    QThread::msleep(300);
    type(QString::fromStdString(dir.file("three"))); // the chosen filter's extension is added
    keys({"Return"});
    ASSERT_TRUE(poll([&] { return std::filesystem::exists(dir.file("three.html")); }))
        << "the dictionary was not saved";
    EXPECT_EQ(testsupport::readAll(dir.file("three.html")), "cat\tdog\r\nsun\tmoon\r\nsea\tsky\r\n");
    EXPECT_TRUE(shows("^Редактор словарей — three\\.html$")) << "the title does not name the file";

    ASSERT_EQ(::kill(pid_t(program.pid()), SIGTERM), 0);
    EXPECT_TRUE(program.endsWithin(15000));
}
