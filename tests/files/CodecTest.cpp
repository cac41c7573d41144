// Windows-1251 and UTF-8 conversion through the library codec.
#include "files/Codec.h"

#include <gtest/gtest.h>

using namespace files;

TEST(Codec, Cp1251RoundTripsCyrillic)
{
    const std::string bytes = "\xC7\xE0\xF3\xF7\xED\xE8\xEA \xA8\xB8"; // "Заучник Ёё"
    QString s = fromCp1251(bytes);
    EXPECT_EQ(s, QStringLiteral("Заучник Ёё"));
    bool lossless = false;
    EXPECT_EQ(toCp1251(s, &lossless), bytes);
    EXPECT_TRUE(lossless);
}

TEST(Codec, MissingLettersAreMarkedOrWrittenAsReferences)
{
    bool lossless = true;
    EXPECT_EQ(toCp1251(QStringLiteral("a\u4E2Db"), &lossless), "a?b");
    EXPECT_FALSE(lossless);
    EXPECT_EQ(toCp1251Html(QStringLiteral("я\u4E2D\U0001F600")), "\xFF&#20013;&#128512;");
    EXPECT_EQ(toCp1251Html(QStringLiteral("plain")), "plain");
    // A pair of surrogates is one letter, a lone one is one too.
    EXPECT_EQ(toCp1251(QStringLiteral("\U0001F600x") + QChar(0xD800) + QStringLiteral("y") + QChar(0xD83D), &lossless),
              "?x?y?");
    EXPECT_EQ(toCp1251Html(QStringLiteral("\u4E2D\u4E2D\u4E2D\u4E2D\u4E2D")), "&#20013;&#20013;&#20013;&#20013;&#20013;");
}

TEST(Codec, EveryByteComesBackAsItWent)
{
    // 0x98, which the code page leaves unassigned, too.
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += char(b);
    const QString text = fromCp1251(all);
    ASSERT_EQ(text.size(), 255);
    EXPECT_EQ(text.at(0x98 - 1), QChar(0x98));
    EXPECT_EQ(text.at(0xC0 - 1), QChar(u'А'));
    bool lossless = false;
    EXPECT_EQ(toCp1251(text, &lossless), all);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(toCp1251Html(text), all);
}

TEST(Codec, Utf8Validation)
{
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_TRUE(isValidUtf8("\xD0\xB0"));
    EXPECT_TRUE(isValidUtf8("\xF0\x9F\x98\x80"));
    EXPECT_FALSE(isValidUtf8("\xE0\xE1"));     // Windows-1251 "аб"
    EXPECT_FALSE(isValidUtf8("\xC0\x80"));     // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(isValidUtf8("\xD0"));         // cut short
}
