// A timed word held while another program is full-screen: one word however many ticks, polled until it may come.
#include "lesson/FullScreenHold.h"
#include "app/ProgramRun.h"
#include "support/Doubles.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A timer's tick now, as if its time had come.
void fire(QTimer *t) { ASSERT_TRUE(QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection)); }

class FullScreenHold : public testsupport::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        QObject::connect(&hold, &lesson::FullScreenHold::released, [this] { ++releases; });
    }

    lesson::FullScreenHold hold{fullScreen};
    int releases = 0;
};

TEST_F(FullScreenHold, AWordFallingWhileAnotherProgramIsFullScreenWaitsOnceAndIsPolledFor)
{
    EXPECT_TRUE(hold.quiet()); // on until told otherwise
    EXPECT_FALSE(hold.holdIfFullScreen());
    EXPECT_FALSE(hold.holding());
    EXPECT_EQ(fullScreen.asked, 1);

    fullScreen.fullScreen = true;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(hold.holdIfFullScreen());
    EXPECT_TRUE(hold.holding());
    EXPECT_TRUE(hold.poll()->isActive());
    EXPECT_EQ(hold.poll()->interval(), lesson::FullScreenHold::kPollMs);
    EXPECT_EQ(lesson::FullScreenHold::kPollMs, 3000);

    fire(hold.poll()); // still full-screen
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(hold.holding());
    fullScreen.fullScreen = false;
    fire(hold.poll());
    EXPECT_EQ(releases, 1); // one word, however many ticks fell
    EXPECT_FALSE(hold.holding());
    EXPECT_FALSE(hold.poll()->isActive());
    fire(hold.poll());
    hold.check();
    EXPECT_EQ(releases, 1);
}

TEST_F(FullScreenHold, WithoutTheQuietNothingIsHeldNorAsked)
{
    fullScreen.fullScreen = true;
    hold.setQuiet(false);
    EXPECT_FALSE(hold.holdIfFullScreen());
    EXPECT_FALSE(hold.holding());
    EXPECT_FALSE(hold.poll()->isActive());
    EXPECT_EQ(fullScreen.asked, 0);

    // Switched off while a word waits: it comes at the next check.
    hold.setQuiet(true);
    ASSERT_TRUE(hold.holdIfFullScreen());
    hold.setQuiet(false);
    hold.check();
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(hold.holding());
    EXPECT_FALSE(hold.poll()->isActive());
}

TEST_F(FullScreenHold, ADroppedWordDoesNotComeAndTheClosingProgramIsNotAsked)
{
    fullScreen.fullScreen = true;
    ASSERT_TRUE(hold.holdIfFullScreen());
    hold.drop();
    EXPECT_FALSE(hold.holding());
    EXPECT_FALSE(hold.poll()->isActive());
    fullScreen.fullScreen = false;
    hold.check();
    EXPECT_EQ(releases, 0);

    // The poll is not heeded while the program closes.
    fullScreen.fullScreen = true;
    ASSERT_TRUE(hold.holdIfFullScreen());
    fullScreen.fullScreen = false;
    app::ProgramRun::end();
    fire(hold.poll());
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(hold.holding());
}

} // namespace
