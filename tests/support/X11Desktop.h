// The X server as the window tests see it: the window manager's active window, a window's properties and map state, keys and clicks through xdotool, and another program the user types into.
#pragma once
#include "support/Doubles.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

inline QByteArray run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

// What xprop says of one property of a window (0: the root window), without its name.
inline QByteArray xprop(quint64 window, const char *property)
{
    const QStringList where =
        window ? QStringList{QStringLiteral("-id"), QString::number(window)} : QStringList{QStringLiteral("-root")};
    const QByteArray out = run(QStringLiteral("xprop"), where + QStringList{QString::fromLatin1(property)});
    const qsizetype at = out.indexOf(property);
    return at < 0 ? out : out.mid(at + qsizetype(qstrlen(property))).trimmed();
}

// The window the window manager calls active (_NET_ACTIVE_WINDOW), 0 when it names none.
inline quint64 activeWindow()
{
    const QByteArray out = xprop(0, "_NET_ACTIVE_WINDOW");
    const qsizetype at = out.indexOf("0x");
    return at < 0 ? 0 : out.mid(at + 2).split(',').first().trimmed().toULongLong(nullptr, 16);
}

// The window is mapped and on screen, as the X server says.
inline bool viewable(quint64 window)
{
    return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)})
        .contains("Map State: IsViewable");
}

// Keys through the X server (xdotool's names: "Escape", "ctrl+c", "Menu").
inline void pressKeys(const QStringList &keys)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys), 0);
}

// A click through the X server: 1 left, 3 right.
inline void clickOn(const QPoint &p, int button)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                                 QStringLiteral("click"), QString::number(button)}),
              0);
}

// Another program's window, which has the focus once it is up and records
// every key it gets (tests/support/KeyRecordingWindow.cpp).
class TypingProgram {
public:
    TypingProgram()
    {
        m_process.start(QStringLiteral(ZAUCH_KEY_RECORDING_WINDOW), {});
        const bool up = waitFor(
            [&] {
                m_output += m_process.readAllStandardOutput();
                return m_output.contains('\n');
            },
            10000);
        EXPECT_TRUE(up) << "the typing program never got the focus";
        const qsizetype nl = m_output.indexOf('\n');
        window = nl < 0 ? 0 : m_output.left(nl).toULongLong();
        m_output.remove(0, nl + 1);
    }
    ~TypingProgram()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // What it has received so far.
    QString typed()
    {
        m_output += m_process.readAllStandardOutput();
        return QString::fromUtf8(m_output);
    }

    quint64 window = 0;

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace testsupport
