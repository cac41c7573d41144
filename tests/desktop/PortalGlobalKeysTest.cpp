// The global keys through the desktop portal, played by a fake portal on a session bus of the test's own (no X server: Qt's offscreen platform).
#include "desktop/SessionGlobalKeys.h"
#include "support/Doubles.h"
#include "support/FakePortalBus.h"

#include <QTest>
#include <gtest/gtest.h>

using testsupport::FakePortalBus;
using testsupport::waitFor;

namespace {

QList<desktop::GlobalKey> defaults()
{
    return {{desktop::GlobalCommand::Word, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Z)},
            {desktop::GlobalCommand::Reveal, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_X)},
            {desktop::GlobalCommand::Close, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_C)}};
}

// What the keys said, in order: "word", "reveal", "close", or a message.
struct Heard {
    explicit Heard(desktop::GlobalKeys &keys)
    {
        QObject::connect(&keys, &desktop::GlobalKeys::wordRequested, [this] { said << "word"; });
        QObject::connect(&keys, &desktop::GlobalKeys::revealRequested, [this] { said << "reveal"; });
        QObject::connect(&keys, &desktop::GlobalKeys::closeRequested, [this] { said << "close"; });
        QObject::connect(&keys, &desktop::GlobalKeys::problemFound, [this](const QString &m) { said << m; });
    }
    QStringList said;
};

TEST(PortalGlobalKeys, TheKeysAreBoundAsPreferredTriggersAndEachActivationCallsItsCommand)
{
    FakePortalBus bus;
    ASSERT_TRUE(bus.running());
    desktop::SessionGlobalKeys keys(true, bus.address());
    Heard heard(keys);
    keys.bind(defaults());
    EXPECT_TRUE(keys.throughPortal());
    const QString session = bus.lineStarting("session ").mid(8);
    ASSERT_FALSE(session.isEmpty());
    EXPECT_EQ(bus.lineStarting("bound "), "bound word=CTRL+ALT+z reveal=CTRL+ALT+x close=CTRL+ALT+c");

    for (const char *command : {"word", "close", "reveal", "word"})
        bus.tell(QStringLiteral("activate ") + command);
    ASSERT_TRUE(waitFor([&] { return heard.said.size() == 4; })) << heard.said.join('|').toStdString();
    EXPECT_EQ(heard.said, (QStringList{"word", "close", "reveal", "word"}));

    // New keys: the old session goes, a new one holds them.
    keys.bind({defaults()[0]});
    EXPECT_EQ(bus.lineStarting("closed "), "closed " + session);
    EXPECT_EQ(bus.lineStarting("bound "), "bound word=CTRL+ALT+z");
    bus.tell("activate word");
    ASSERT_TRUE(waitFor([&] { return heard.said.size() == 5; }));
    EXPECT_EQ(heard.said.last(), "word");
}

// A key the desktop does not give, and a user who says no, are each told once.
TEST(PortalGlobalKeys, WhatTheDesktopWithholdsIsToldOnce)
{
    struct {
        QStringList options;
        QString told;
    } cases[] = {
        {{"--taken", "CTRL+ALT+x"}, "Рабочий стол не назначил сочетание Ctrl+Alt+X («Показать перевод»)"},
        {{"--decline"}, "Рабочий стол не разрешил Заучнику глобальные клавиши"},
    };
    for (const auto &c : cases) {
        FakePortalBus bus(c.options);
        ASSERT_TRUE(bus.running());
        desktop::SessionGlobalKeys keys(true, bus.address());
        Heard heard(keys);
        keys.bind(defaults());
        ASSERT_TRUE(waitFor([&] { return !heard.said.isEmpty(); })) << c.told.toStdString();
        ASSERT_EQ(heard.said.size(), 1);
        EXPECT_TRUE(heard.said[0].startsWith(c.told)) << heard.said[0].toStdString();
        keys.bind(defaults()); // asked again: not told again
        ASSERT_FALSE(bus.lineStarting("bound ").isEmpty());
        ASSERT_FALSE(bus.lineStarting("bound ").isEmpty());
        QTest::qWait(200);
        EXPECT_EQ(heard.said.size(), 1);
        EXPECT_TRUE(keys.throughPortal()); // the portal stays: it is the desktop's word
    }
}

// Without an X server to fall back on, a portal that cannot be had, goes,
// or loses its bus leaves the program without global keys, told once.
TEST(PortalGlobalKeys, APortalGoneWithNoXServerIsToldOnce)
{
    enum class Way { NoInterface, PortalQuits, SessionCloses, BusStops };
    for (Way way : {Way::NoInterface, Way::PortalQuits, Way::SessionCloses, Way::BusStops}) {
        FakePortalBus bus(way == Way::NoInterface ? QStringList{"--no-interface"} : QStringList{});
        ASSERT_TRUE(bus.running());
        desktop::SessionGlobalKeys keys(true, bus.address());
        Heard heard(keys);
        keys.bind(defaults());
        if (way != Way::NoInterface)
            ASSERT_FALSE(bus.lineStarting("bound ").isEmpty());
        if (way == Way::PortalQuits)
            bus.quitPortal();
        else if (way == Way::SessionCloses)
            bus.tell("close-session");
        else if (way == Way::BusStops)
            bus.stopBus();
        ASSERT_TRUE(waitFor([&] { return !heard.said.isEmpty(); })) << int(way);
        EXPECT_FALSE(keys.throughPortal());
        ASSERT_EQ(heard.said.size(), 1);
        EXPECT_TRUE(heard.said[0].startsWith("Глобальные клавиши на этом рабочем столе недоступны"))
            << heard.said[0].toStdString();
        keys.bind(defaults());
        QTest::qWait(100);
        EXPECT_EQ(heard.said.size(), 1) << int(way);
    }
}

} // namespace
