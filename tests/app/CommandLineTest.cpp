// "--help" and "--version" answered on the terminal, in Russian or, for an English locale, in English.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, HelpAndVersionArePrintedInTheLocalesLanguageAndNothingElseIsAnswered)
{
    const struct {
        std::vector<const char *> args;
        const char *language;
        const char *starts; // empty: the program starts
    } cases[] = {
        {{"zauchnik", "--help"}, "ru_RU.UTF-8", "Использование: zauchnik\n"},
        {{"zauchnik", "-h"}, "", "Использование: zauchnik\n"},
        {{"zauchnik", "--help"}, "en_GB.UTF-8", "Usage: zauchnik\n"},
        {{"zauchnik", "--version"}, "C.UTF-8", "Заучник "},
        {{"zauchnik", "--version"}, "en_US", "Zauchnik "},
        {{"zauchnik"}, "ru_RU.UTF-8", ""},
        {{"zauchnik", "/ih"}, "ru_RU.UTF-8", ""},
        {{"zauchnik", "--unknown"}, "ru_RU.UTF-8", ""},
    };
    for (const auto &c : cases) {
        const auto answer = app::answerCommandLine(int(c.args.size()), c.args.data(), c.language);
        SCOPED_TRACE(std::string(c.args.back()) + " " + c.language);
        if (!*c.starts) {
            EXPECT_FALSE(answer.has_value());
            continue;
        }
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->exitCode, 0);
        EXPECT_EQ(answer->text.rfind(c.starts, 0), 0u) << answer->text;
        EXPECT_EQ(answer->text.back(), '\n');
    }
}
