// The sound with each word: played only when the display options ask for it and the file is there.
#include "lesson/WordSound.h"
#include "settings/SettingsTable.h"
#include "support/Doubles.h"

#include <gtest/gtest.h>

namespace {

class WordSound : public testsupport::GuiTest {
protected:
    lesson::WordSound wordSound{sound, folders};
};

TEST_F(WordSound, IsPlayedOnlyWhenSwitchedOnAndTheFileIsThere)
{
    settings::DisplayOptions on;
    on.sound = true;
    wordSound.playFor(on); // no "Звук.wav" yet: skipped silently
    EXPECT_TRUE(sound.played.empty());
    dir.write("Звук.wav", "RIFF"); // looked for again with each word
    wordSound.playFor(on);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played[0], QString::fromStdString(dir.file("Звук.wav")));
    EXPECT_EQ(sound.played[0], folders.shippedFile(QStringLiteral("Звук.wav")));
    settings::DisplayOptions off;
    off.sound = false;
    wordSound.playFor(off);
    EXPECT_EQ(sound.played.size(), 1u);
}

} // namespace
