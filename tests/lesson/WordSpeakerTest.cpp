// What is said of a word: its shown side as plain text, cut to a few hundred letters.
#include "lesson/WordSpeaker.h"
#include "support/Text.h"

#include <gtest/gtest.h>

namespace {

using testsupport::cp;

TEST(WordSpeakerText, IsTheShownSideAsPlainTextCutToAFewHundredLetters)
{
    auto word = [](const std::string &bytes, const char *charset) {
        lesson::Word w;
        w.shownSide = QByteArray::fromStdString(bytes);
        w.charset = charset;
        return w;
    };
    struct {
        std::string bytes;
        const char *charset;
        QString text;
    } cases[] = {
        {"<b>big</b> <i>cat</i>", "windows-1251", "big cat"},
        {"caf&eacute; &#1103;&lt;3", "windows-1251", "café я<3"},
        {cp("яблоко"), "windows-1251", "яблоко"},
        {"яблоко", "utf-8", "яблоко"},
        {"line<br>break\r\n  spaces\t", "utf-8", "line break spaces"},
        {"<img src=\"cat.png\">", "utf-8", ""},
        {"<b>unclosed <i>tags", "utf-8", "unclosed tags"},
        {"", "utf-8", ""},
    };
    for (auto &c : cases)
        EXPECT_EQ(lesson::WordSpeaker::plainText(word(c.bytes, c.charset)), c.text) << c.bytes;

    // Long text: cut at the last space within the limit, or at the limit.
    std::string words;
    for (int i = 0; i < 200; ++i)
        words += "word ";
    const QString cut = lesson::WordSpeaker::plainText(word(words, "utf-8"));
    EXPECT_LE(cut.size(), lesson::WordSpeaker::kMaxSpokenChars);
    EXPECT_GT(cut.size(), lesson::WordSpeaker::kMaxSpokenChars - 6);
    EXPECT_TRUE(cut.endsWith("word"));
    EXPECT_EQ(lesson::WordSpeaker::plainText(word(std::string(20000, 'x'), "utf-8")),
              QString(lesson::WordSpeaker::kMaxSpokenChars, u'x'));
}

} // namespace
