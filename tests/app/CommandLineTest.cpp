// "--help", "--version", "--progress", "--import" and "--export" answered or checked on the terminal, in Russian or, for an English locale, in English.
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

TEST(CommandLine, ImportNeedsAFileAndAnOutputAndCountsFieldsFromOne)
{
    const struct {
        std::vector<const char *> args;
        const char *refusal; // empty: taken
    } cases[] = {
        {{"zauchnik", "--import", "a.csv", "--output", "a.html"}, ""},
        {{"zauchnik", "--output", "a.html", "--import", "a.csv", "--word-field", "3", "--translation-field", "1"}, ""},
        {{"zauchnik", "--import"}, "zauchnik: после --import нужен файл\n"},
        {{"zauchnik", "--import", "a.csv"}, "zauchnik: для --import нужен --output СЛОВАРЬ\n"},
        {{"zauchnik", "--import", "a.csv", "--output"}, "zauchnik: после --output нужен файл словаря\n"},
        {{"zauchnik", "--import", "a.csv", "--output", "a.html", "--word-field", "0"},
         "zauchnik: --word-field: нужен номер поля, от 1\n"},
        {{"zauchnik", "--import", "a.csv", "--output", "a.html", "--translation-field", "два"},
         "zauchnik: --translation-field: нужен номер поля, от 1\n"},
    };
    for (const auto &c : cases) {
        const int argc = int(c.args.size());
        const auto answer = app::answerCommandLine(argc, c.args.data(), "ru_RU.UTF-8");
        const auto request = app::importArguments(argc, c.args.data());
        SCOPED_TRACE(c.refusal);
        if (*c.refusal) {
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(answer->exitCode, 2);
            EXPECT_EQ(answer->text, c.refusal);
            continue;
        }
        EXPECT_FALSE(answer.has_value());
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->source, "a.csv");
        EXPECT_EQ(request->output, "a.html");
    }
    const std::vector<const char *> chosen{"zauchnik", "--import", "a.csv", "--output", "a.html", "--word-field", "3"};
    const auto request = app::importArguments(int(chosen.size()), chosen.data());
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->wordField, 3);
    EXPECT_EQ(request->translationField, 2);
}

TEST(CommandLine, ExportNeedsADictionaryAndAnOutput)
{
    const struct {
        std::vector<const char *> args;
        const char *refusal; // empty: taken
    } cases[] = {
        {{"zauchnik", "--export", "Слова.txt", "--output", "Слова.csv"}, ""},
        {{"zauchnik", "--export"}, "zauchnik: после --export нужен файл словаря\n"},
        {{"zauchnik", "--export", "Слова.txt"}, "zauchnik: для --export нужен --output ФАЙЛ\n"},
        {{"zauchnik", "--export", "Слова.txt", "--output"}, "zauchnik: после --output нужен файл\n"},
    };
    for (const auto &c : cases) {
        const int argc = int(c.args.size());
        const auto answer = app::answerCommandLine(argc, c.args.data(), "ru_RU.UTF-8");
        SCOPED_TRACE(c.refusal);
        if (*c.refusal) {
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(answer->exitCode, 2);
            EXPECT_EQ(answer->text, c.refusal);
            continue;
        }
        EXPECT_FALSE(answer.has_value());
        const auto request = app::exportArguments(argc, c.args.data());
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->dictionary, "Слова.txt");
        EXPECT_EQ(request->output, "Слова.csv");
        EXPECT_FALSE(app::importArguments(argc, c.args.data()).has_value());
    }
}
