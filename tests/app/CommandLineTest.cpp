// "--help", "--version" and "--progress" answered on the terminal, in Russian or, for an English locale, in English.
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
        {{"zauchnik", "--progress", "Слова.txt"}, "ru_RU.UTF-8", ""}, // the report is main's to make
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
        if (std::string(c.args.back()) != "--version") // the help names every option
            EXPECT_NE(answer->text.find("--progress"), std::string::npos);
        EXPECT_EQ(answer->text.rfind(c.starts, 0), 0u) << answer->text;
        EXPECT_EQ(answer->text.back(), '\n');
    }
}

TEST(CommandLine, ProgressWithoutADictionaryIsAnErrorAndTheDictionaryIsFound)
{
    const std::vector<const char *> bare{"zauchnik", "--progress"};
    const auto answer = app::answerCommandLine(2, bare.data(), "ru_RU.UTF-8");
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->exitCode, 2);
    EXPECT_EQ(answer->text, "zauchnik: после --progress нужен файл словаря\n");
    EXPECT_FALSE(app::progressDictionary(2, bare.data()));
    const std::vector<const char *> asked{"zauchnik", "--progress", "/tmp/Слова.txt"};
    EXPECT_EQ(app::progressDictionary(3, asked.data()), "/tmp/Слова.txt");
}
