// Loading dictionaries: line rules, mask line, outcomes and encodings.
#include "dictionary/Dictionary.h"
#include "dictionary/WordFormat.h"
#include "support/TempDir.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <sys/stat.h>

using dictionary::Dictionary;
using dictionary::LoadStatus;
using files::TextEncoding;
using V = std::vector<std::string>;

struct LoadCase {
    const char *name;
    std::string bytes;
    LoadStatus status;
    V lines;
    std::string mask;
};

class LoadDictionary : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadDictionary, GivesTheWordLinesAndMask)
{
    testsupport::TempDir d;
    std::string p = d.write("dict.txt", GetParam().bytes);
    Dictionary dict;
    EXPECT_EQ(dictionary::loadDictionary(p, dict), GetParam().status);
    EXPECT_EQ(dict.lineStrings(), GetParam().lines);
    EXPECT_EQ(dict.mask, GetParam().mask);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadDictionary,
    ::testing::Values(
        LoadCase{"plain",
                 "apple\t\xFF\xE1\xEB\xEE\xEA\xEE\r\ncat\tcar\r\n",
                 LoadStatus::Ok,
                 {"apple\t\xFF\xE1\xEB\xEE\xEA\xEE", "cat\tcar"},
                 ""},
        LoadCase{
            "mask_and_marked_lines", "{[%w]\t%t}\r\n*a\tb\r\nc\td\r\n", LoadStatus::Ok, {"*a\tb", "c\td"}, "[%w]\t%t"},
        LoadCase{"lines_without_tab_dropped",
                 "<html>\r\n\r\na\tb\r\n<br>\r\nc\td\r\n</html>",
                 LoadStatus::Ok,
                 {"a\tb", "c\td"},
                 ""},
        LoadCase{"mask_after_comment_lines", "# my words\r\n{%w\t%t}\r\na\tb\r\n", LoadStatus::Ok, {"a\tb"}, "%w\t%t"},
        LoadCase{"mask_without_tab_is_dropped", "{%w %t}\r\n*a\tb\r\n", LoadStatus::Ok, {"*a\tb"}, ""},
        LoadCase{"brace_without_close_is_a_word", "{a\tb\r\n", LoadStatus::Ok, {"{a\tb"}, ""},
        LoadCase{"only_first_line_can_be_mask", "a\tb\r\n{x\ty}\r\n", LoadStatus::Ok, {"a\tb", "{x\ty}"}, ""},
        LoadCase{"tab_only_line", "\t\r\n", LoadStatus::Ok, {"\t"}, ""},
        LoadCase{"more_tabs_stay", "a\tb\tc\r\n", LoadStatus::Ok, {"a\tb\tc"}, ""},
        LoadCase{"spaces_kept", " a \t b \r\n", LoadStatus::Ok, {" a \t b "}, ""},
        LoadCase{"lf_ends", "a\tb\nc\td\n", LoadStatus::Ok, {"a\tb", "c\td"}, ""},
        LoadCase{"lf_ends_mask_and_marks", "{%w\t%t}\n*a\tb\n\nc\td", LoadStatus::Ok, {"*a\tb", "c\td"}, "%w\t%t"},
        LoadCase{"lf_ends_no_tab", "a b\nc d\n", LoadStatus::NoWords, {}, ""},
        LoadCase{"mixed_ends", "a\tb\r\nc\td\ne\tf\rg\th", LoadStatus::Ok, {"a\tb", "c\td", "e\tf", "g\th"}, ""},
        LoadCase{"lone_cr", "a\tb\rc\td", LoadStatus::Ok, {"a\tb", "c\td"}, ""},
        LoadCase{"nul_ends_text", std::string("a\tb\r\nc\0d\te\r\n", 12), LoadStatus::Ok, {"a\tb"}, ""},
        LoadCase{"empty_file", "", LoadStatus::NoWords, {}, ""},
        LoadCase{"only_mask_line", "{%w\t%t}\r\n", LoadStatus::NoWords, {}, "%w\t%t"},
        LoadCase{"only_comments", "one\r\ntwo\r\n", LoadStatus::NoWords, {}, ""},
        LoadCase{"binary",
                 std::string("\x7F"
                             "ELF\x02\x01\x01\0\0\t\r\n",
                             12),
                 LoadStatus::NoWords,
                 {},
                 ""}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(LoadDictionaryFile, MissingPathOrFolderIsNotFound)
{
    testsupport::TempDir d;
    Dictionary dict;
    EXPECT_EQ(dictionary::loadDictionary(d.file("missing.txt"), dict), LoadStatus::NotFound);
    EXPECT_EQ(dictionary::loadDictionary(d.path(), dict), LoadStatus::NotFound);
    EXPECT_EQ(dictionary::loadDictionary("", dict), LoadStatus::NotFound);
}

TEST(LoadDictionaryFile, SpecialFilesAreReadAsEmptyWithoutWaiting)
{
    testsupport::TempDir d;
    std::string fifo = d.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Dictionary dict;
    EXPECT_EQ(dictionary::loadDictionary(fifo, dict), LoadStatus::NoWords);
    EXPECT_EQ(dictionary::loadDictionary("/dev/zero", dict), LoadStatus::NoWords);
}

TEST(LoadDictionaryFile, CyrillicPathWithSpaces)
{
    testsupport::TempDir d;
    std::string p = d.write("мой словарь.txt", "a\tb\r\n");
    Dictionary dict;
    EXPECT_EQ(dictionary::loadDictionary(p, dict), LoadStatus::Ok);
}

TEST(DictionaryEncoding, Utf8FilesAreRecognisedAndTheirMarkDropped)
{
    struct {
        const char *name;
        std::string bytes;
        TextEncoding enc;
        std::string first;
    } cases[] = {
        {"cp1251", "\xFF\xE1\xEB\xEE\xEA\xEE\tapple\r\n", TextEncoding::Cp1251, "\xFF\xE1\xEB\xEE\xEA\xEE\tapple"},
        {"utf8", "яблоко\tapple\r\n", TextEncoding::Utf8, "яблоко\tapple"},
        {"utf8_bom",
         "\xEF\xBB\xBF"
         "a\tb\r\n",
         TextEncoding::Utf8, "a\tb"},
        {"ascii", "a\tb\r\n", TextEncoding::Cp1251, "a\tb"},
        // A Windows-1251 text that happens to be valid UTF-8 ("РЎ" is D0 A1) is
        // taken as UTF-8: the rule is what the bytes are, not a guess.
        // A mark before bytes that are not UTF-8: Windows-1251, and the mark
        // is not text (shown, it would make the page read the word as UTF-8).
        {"bom_but_invalid", "\xEF\xBB\xBF\xE0\tb\r\n", TextEncoding::Cp1251, "\xE0\tb"},
        {"bom_but_invalid_before_mask", "\xEF\xBB\xBF{[%w]\t%t}\r\n*\xE0\tb\r\n", TextEncoding::Cp1251, "*\xE0\tb"},
    };
    for (auto &c : cases) {
        Dictionary dict;
        dictionary::parseDictionary(c.bytes, dict);
        EXPECT_EQ(dict.encoding, c.enc) << c.name;
        ASSERT_FALSE(dict.lines.empty()) << c.name;
        EXPECT_EQ(dict.lines.front(), c.first) << c.name;
        EXPECT_EQ(dict.mask, c.bytes.find('{') == std::string::npos ? "" : "[%w]\t%t") << c.name;
    }
}

// The dictionaries the program ships: each loads with a mask that the first
// lesson lays every word out through (no word runs into its translation).
TEST(SampleDictionaries, EveryWordIsLaidOutThroughTheMask)
{
    const std::filesystem::path folder = std::filesystem::path(ZAUCH_SOURCE_DIR) / "Словари";
    int samples = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().string());
        ++samples;
        EXPECT_EQ(entry.path().extension(), ".html"); // the open dialog's first filter shows it
        Dictionary dict;
        ASSERT_EQ(dictionary::loadDictionary(entry.path().string(), dict), LoadStatus::Ok);
        EXPECT_EQ(dict.encoding, TextEncoding::Cp1251);
        ASSERT_NE(dict.mask.find("%w"), std::string::npos);
        ASSERT_NE(dict.mask.find("%t"), std::string::npos);
        ASSERT_NE(dict.mask.find('\t'), std::string::npos);
        EXPECT_GE(dict.lineStrings().size(), 20u);
        for (const std::string &line : dict.lineStrings()) {
            ASSERT_EQ(line.substr(0, 1), "*") << line;
            std::string masked = line;
            EXPECT_TRUE(dictionary::applyMask(masked, dict.mask)) << line;
        }
    }
    EXPECT_GE(samples, 2);
}
