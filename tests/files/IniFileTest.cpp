// The settings store: profile format, both reading conventions, safe writes.
#include "files/IniFile.h"
#include "files/Codec.h"
#include "support/TempDir.h"
#include "support/Text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using files::IniFile;
using testsupport::TempDir;

namespace {

using testsupport::cp;

struct IniFixture : ::testing::Test {
    TempDir dir;
    std::string path = dir.file("Настройки.ini");
    IniFile ini{QString::fromStdString(path)};
    void put(const std::string &bytes) { testsupport::writeAll(path, bytes); }
    std::string text() { return testsupport::readAll(path); }
};

} // namespace

TEST_F(IniFixture, MissingFileGivesDefaultsAndIsCreatedByTheFirstWrite)
{
    EXPECT_EQ(ini.readString("Форма", "Left", "dflt"), "dflt");
    EXPECT_EQ(ini.readInteger("Форма", "Left", 40), 40);
    EXPECT_EQ(ini.readNumber("Настройки времени", "Показ"), 0);
    EXPECT_FALSE(ini.readBoolean("Настройки показа", "Звук", false));
    ASSERT_TRUE(ini.writeInteger("Настройки времени", "Показ", 0));
    EXPECT_EQ(text(), cp("[Настройки времени]\r\nПоказ=0\r\n"));
}

TEST_F(IniFixture, NamesCompareWithoutRegardToCaseInLatinAndCyrillic)
{
    put(cp("[НАСТРОЙКИ Показа]\r\nвразброс=1\r\n[форма]\r\nleft=12\r\n"));
    EXPECT_EQ(ini.readNumber("настройки показа", "ВРАЗБРОС"), 1);
    EXPECT_EQ(ini.readInteger("Форма", "LEFT", 0), 12);
    ASSERT_TRUE(ini.writeInteger("ФОРМА", "Left", 99));
    // The existing key is changed in place, under its own spelling.
    EXPECT_EQ(text(), cp("[НАСТРОЙКИ Показа]\r\nвразброс=1\r\n[форма]\r\nleft=99\r\n"));
}

// The same stored text read by the two conventions.
TEST_F(IniFixture, TheTwoReadingConventionsDiffer)
{
    put(cp("[s]\r\nempty=\r\nblank=\" 5\"\r\nmixed=12ab\r\nneg=-3\r\nword=abc\r\nspaced =  7  \r\n"));
    struct {
        const char *key;
        int32_t persisted;
        int32_t logic;
    } cases[] = {
        // persistence lists: ReadInteger with the current value as default
        // logic elements: ReadString("") + the integer rule
        {"empty", 77, 0}, // present but empty: the default vs 0
        {"blank", 5, 0},  // leading blank: skipped vs not
        {"mixed", 12, 12},  {"neg", -3, -3},
        {"word", 0, 0},     {"spaced", 7, 7}, // blanks around names and values are trimmed by the format
        {"missing", 77, 0},
    };
    for (auto c : cases) {
        EXPECT_EQ(ini.readInteger("s", c.key, 77), c.persisted) << c.key;
        EXPECT_EQ(ini.readNumber("s", c.key), c.logic) << c.key;
    }
    // Booleans: ReadBoolean is non-zero; the lesson engine's "exactly 1" is its own.
    put("[s]\r\nb=2\r\n");
    EXPECT_TRUE(ini.readBoolean("s", "b", false));
    EXPECT_EQ(ini.readNumber("s", "b"), 2);
}

TEST_F(IniFixture, WritesKeepEveryOtherLineUntouched)
{
    const std::string before = cp("; comment\r\ngarbage line\r\n[Форма]\r\nLeft=1\r\n\r\n[Другое]\r\nx = y \r\n"
                                  "weird\r\n[Настройки времени]\r\nОт=5\r\n");
    put(before);
    ASSERT_TRUE(ini.writeString("Форма", "Top", "7"));
    ASSERT_TRUE(ini.writeString("Настройки времени", "От", ""));
    ASSERT_TRUE(ini.writeString("Новая", "k", "v"));
    EXPECT_EQ(text(), cp("; comment\r\ngarbage line\r\n[Форма]\r\nLeft=1\r\nTop=7\r\n\r\n[Другое]\r\nx = y \r\n"
                         "weird\r\n[Настройки времени]\r\nОт=\r\n[Новая]\r\nk=v\r\n"));
    EXPECT_EQ(ini.readString("Другое", "x"), "y");
    EXPECT_EQ(ini.readString("Настройки времени", "От", "d"), "");
}

TEST_F(IniFixture, LastLineWithoutBreakAndDuplicateSections)
{
    put("[a]\r\nk=1\r\n[a]\r\nk=2");
    EXPECT_EQ(ini.readNumber("a", "k"), 1); // the first section of a name counts
    put("[a]\r\nk=1");
    ASSERT_TRUE(ini.writeString("a", "j", "2"));
    EXPECT_EQ(text(), "[a]\r\nk=1\r\nj=2\r\n");
}

TEST_F(IniFixture, ReadsAtMost2047Characters)
{
    std::string longPath(5000, 'x');
    ASSERT_TRUE(ini.writeString("Настройки словаря", "Словарь", QString::fromStdString(longPath)));
    EXPECT_EQ(ini.readString("Настройки словаря", "Словарь").size(), 2047);
    // Letters are counted, not the bytes of their references; a letter
    // outside the BMP is kept whole or not at all.
    ASSERT_TRUE(ini.writeString("Настройки словаря", "Словарь", QString(2047, QChar(0x65E5))));
    EXPECT_EQ(ini.readString("Настройки словаря", "Словарь"), QString(2047, QChar(0x65E5)));
    ASSERT_TRUE(ini.writeString("Настройки словаря", "Словарь", QString(2046, u'x') + QString::fromUtf8("😀")));
    EXPECT_EQ(ini.readString("Настройки словаря", "Словарь"), QString(2046, u'x'));
}

TEST_F(IniFixture, CyrillicValuesRoundTripAsWindows1251)
{
    const QString v = QStringLiteral("/home/пользователь/Мои словари/англ слова.txt");
    ASSERT_TRUE(ini.writeString("Настройки словаря", "Словарь", v));
    EXPECT_EQ(ini.readString("Настройки словаря", "Словарь"), v);
    EXPECT_NE(text().find(files::toCp1251(v)), std::string::npos);
}

TEST_F(IniFixture, ALineBreakInAValueCannotAddLinesToTheFile)
{
    const QString v = "a.txt\n[Настройки времени]\r\nПоказ=2";
    ASSERT_TRUE(ini.writeString("Настройки словаря", "Словарь", v));
    EXPECT_EQ(ini.readString("Настройки словаря", "Словарь"), v);
    EXPECT_EQ(ini.readString("Настройки времени", "Показ", "none"), "none");
    EXPECT_EQ(text(), cp("[Настройки словаря]\r\nСловарь=a.txt&#10;[Настройки времени]&#13;&#10;Показ=2\r\n"));
}

// A path with letters from three scripts outside the code page is written
// with references for those letters alone and comes back exactly.
TEST_F(IniFixture, LettersTheCodePageCannotHoldComeBackExactly)
{
    const QString path = QStringLiteral("/tmp/x/josé/Słowniki/Мои/日本.txt");
    ASSERT_TRUE(ini.writeString("Настройки словаря", "Словарь", path));
    ASSERT_TRUE(ini.writeInteger("Форма", "Left", 5));
    EXPECT_EQ(text(), cp("[Настройки словаря]\r\nСловарь=/tmp/x/jos&#233;/S&#322;owniki/Мои/&#26085;&#26412;.txt\r\n"
                         "[Форма]\r\nLeft=5\r\n"));
    EXPECT_EQ(IniFile(ini.path()).readString("Настройки словаря", "Словарь"), path);
}

TEST_F(IniFixture, WriteIntoMissingFolderFailsAndChangesNothing)
{
    IniFile bad(QString::fromStdString(dir.file("no/such/dir/x.ini")));
    const files::Outcome<void> written = bad.writeString("a", "b", "c");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure().what, files::Failure::Step::CreateTemporary);
    EXPECT_EQ(written.failure().errorNumber, ENOENT);
    EXPECT_EQ(bad.readString("a", "b", "d"), "d");
}

// A path that is there but cannot be read as a file (a folder, a FIFO) is
// left alone: the write fails with what the read said.
TEST_F(IniFixture, WhatCannotBeReadIsNotReplaced)
{
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    const files::Outcome<void> written = ini.writeInteger("Форма", "Left", 3);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure().what, files::Failure::Step::NotAFile);
    EXPECT_EQ(written.failure().path, path);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(IniFixture, GarbageAndBinaryFilesReadAsMissingKeys)
{
    static const char garbage[] = "\0\xFF\xFE[[[=\r\n=\r\n]]]\r\nk";
    put(std::string(garbage, sizeof garbage - 1));
    EXPECT_EQ(ini.readInteger("Форма", "Left", 40), 40);
    ASSERT_TRUE(ini.writeInteger("Форма", "Left", 3));
    EXPECT_EQ(ini.readInteger("Форма", "Left", 40), 3);
}
