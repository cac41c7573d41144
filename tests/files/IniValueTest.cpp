// How a text value is stored in the settings file: byte for byte unless a letter would be lost, and read back as written.
#include "files/IniValue.h"
#include "files/IniFile.h"
#include "support/Text.h"

#include <gtest/gtest.h>

#include <random>

using files::IniFile;
using testsupport::cp;

// How values are stored: byte for byte unless a letter would be lost.
TEST(IniValue, IsStoredAsTheCodePageHasItUnlessALetterWouldBeLost)
{
    struct {
        QString value;
        std::string stored;
    } cases[] = {
        {"", ""},
        {"plain/path.txt", "plain/path.txt"},
        {QStringLiteral("/home/пользователь/Ёж №1.txt"), cp("/home/пользователь/Ёж №1.txt")},
        {QStringLiteral("€ and „quotes“ — fine"), cp("€ and „quotes“ — fine")},
        {"AT&T &amp; &# &#; &#x41; &#12a;", "AT&T &amp; &# &#; &#x41; &#12a;"},
        // References to letters the code page holds are text, as in a file
        // name "a&#65;.txt"; so are numbers no letter has.
        {"a&#65;.txt &#8364; &#1046; &#00000026085; &#1114112; &#55357;",
         "a&#65;.txt &#8364; &#1046; &#00000026085; &#1114112; &#55357;"},
        // Text that would read back as a letter keeps its "&".
        {"a&#26085;.txt", "a&#38;#26085;.txt"},
        {"&#38;&#9;&#0000032;", "&#38;#38;&#38;#9;&#38;#0000032;"},
        {QStringLiteral("日&#26085;&"), "&#26085;&#38;#26085;&"},
        // Letters outside the code page, one reference each (outside the BMP too).
        {QStringLiteral("Łódź 日本 😀"), "&#321;&#243;d&#378; &#26085;&#26412; &#128512;"},
        // What the format itself would drop: line breaks, blanks at the ends, wrapping quotes.
        {"a\r\nb\rc\n", "a&#13;&#10;b&#13;c&#10;"},
        {" both ends\t", "&#32;both ends&#9;"},
        {"  two", "&#32; two"},
        {" ", "&#32;"},
        {"\"quoted\"", "&#34;quoted\""},
        {"'single'", "&#39;single'"},
        {"\"half", "\"half"},
        {"mid \"quote\" mid", "mid \"quote\" mid"},
        // A NUL ends the value; half a letter cannot be kept.
        {QString::fromUtf16(u"ab\0cd", 5), "ab"},
        {QString(QChar(0xD800)) + "x", "?x"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(files::encodeIniValue(c.value), c.stored) << c.value.toStdString();
        const QString back = c.value.left(c.value.indexOf(QChar(0)) >= 0 ? c.value.indexOf(QChar(0)) : c.value.size());
        if (!back.contains(QChar(0xD800))) {
            // Through a whole line of the file, as the reader sees it.
            const std::string file = IniFile::withValue("", "s", "k", c.stored);
            std::string got;
            ASSERT_TRUE(IniFile::lookup(file, "s", "k", got));
            EXPECT_EQ(files::decodeIniValue(got), back) << c.value.toStdString();
        }
    }
}

// Files written by hand or by older versions: only the references this
// program writes are read as letters.
TEST(IniValue, OnlyReferencesTheWriterMakesAreReadAsLetters)
{
    struct {
        std::string stored;
        QString text;
    } cases[] = {
        {"&#26085;&#128512;", QStringLiteral("日😀")},
        {"&#0026085;", QStringLiteral("日")},
        {"&#00026085;", "&#00026085;"}, // more than 7 digits
        {"&#65;&#1046;&#8364;", "&#65;&#1046;&#8364;"},
        {"&#9;&#10;&#13;&#32;&#34;&#38;&#39;", "\t\n\r \"&'"},
        {"&#0;&#55357;&#56832;&#1114112;", "&#0;&#55357;&#56832;&#1114112;"},
        {"&#26085 &#x65E5; &#;&#", "&#26085 &#x65E5; &#;&#"},
        {"&&#26085;;", QStringLiteral("&日;")},
        {"\xC6\xE0&#38;", QStringLiteral("Жа&")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(files::decodeIniValue(c.stored), c.text) << c.stored;
}

// Every value made of the characters that matter here reads back as written.
TEST(IniValue, AnyTextReadsBackAsWritten)
{
    const QString alphabet = QStringLiteral("&#;0123 9\t\r\n\"'a=[]Жё日€") + QString::fromUtf8("😀");
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        QString v;
        const int n = std::uniform_int_distribution<int>(0, 24)(rng);
        for (int k = 0; k < n; ++k) {
            const int at = std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(rng);
            if (alphabet.at(at).isSurrogate())
                v += QString::fromUtf8("😀");
            else
                v += alphabet.at(at);
        }
        const std::string file = IniFile::withValue("[s]\r\nk0=1\r\n", "s", "k", files::encodeIniValue(v));
        std::string got;
        ASSERT_TRUE(IniFile::lookup(file, "s", "k", got));
        ASSERT_EQ(files::decodeIniValue(got), v) << v.toStdString();
        ASSERT_TRUE(IniFile::lookup(file, "s", "k0", got));
        ASSERT_EQ(got, "1");
    }
}
