// Quizlet's copied export read with the separators chosen in Quizlet, and text that does not match them refused.
#include "import/QuizletText.h"

#include <gtest/gtest.h>

using import::QuizletText;

TEST(QuizletText, ReadsTermsAndDefinitionsBetweenTheChosenSeparators)
{
    const struct {
        const char *what;
        std::string bytes;
        QuizletText::Separators separators;
        const char *notes;
    } cases[] = {
        {"Quizlet's defaults: TAB and a line break", "Haus\tдом\r\nBaum\tдерево, древо\r\n\r\n", {}, "Haus=дом/Baum=дерево, древо"},
        {"comma and semicolon; a definition holds a comma and a line break", "cat,кошка, кот;dog,собака\nпёс;",
         {",", ";"}, "cat=кошка, кот/dog=собака\nпёс"},
        {"the user's own separators", "sun -- солнце ## moon -- луна -- месяц", {" -- ", " ## "},
         "sun=солнце/moon=луна -- месяц"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto table = QuizletText::read(c.bytes, c.separators);
        ASSERT_TRUE(table) << table.failure().text.toStdString();
        QStringList notes;
        for (const auto &n : table->notes)
            notes << n.fields.join(u'=');
        EXPECT_EQ(notes.join(u'/').toStdString(), c.notes);
        EXPECT_EQ(table->fieldNames, QStringList({"Термин", "Определение"}));
    }
}

TEST(QuizletText, TextNotMatchingTheSeparatorsIsRefused)
{
    const struct {
        std::string bytes;
        QuizletText::Separators separators;
        const char *says;
    } cases[] = {
        {"Haus\tдом\nBaum дерево\n", {}, "в записи 2 нет разделителя между термином и определением (табуляция)"},
        {"a,b", {",", ","}, "разделители между термином и определением и между строками одинаковы"},
        {"a,b", {"", "\n"}, "не задан разделитель"},
        {"\n \n", {}, "в тексте нет ни одной записи"},
    };
    for (const auto &c : cases) {
        const auto table = QuizletText::read(c.bytes, c.separators);
        ASSERT_FALSE(table);
        EXPECT_TRUE(table.failure().text.startsWith(QString::fromUtf8(c.says))) << table.failure().text.toStdString();
    }
}
