// What a screen reader is given of a word's page: its text on one line, the translation only once it shows.
#include "lesson/WordReading.h"
#include "dictionary/WordFormat.h"
#include "support/Text.h"

#include <gtest/gtest.h>

namespace {

using testsupport::cp;

lesson::Word page(const std::string &line, const std::string &mask, bool hide, files::TextEncoding enc)
{
    lesson::Word w;
    w.html = QByteArray::fromStdString(dictionary::formatLine(line, mask, false, hide, enc));
    w.charset = dictionary::charsetOf(enc);
    return w;
}

TEST(WordReading, IsThePagesTextWithTheTranslationOnlyOnceItShows)
{
    using files::TextEncoding;
    struct {
        const char *what;
        std::string line, mask;
        bool hide;
        TextEncoding enc;
        QString hidden, shown; // before and after "Перевод"
    } cases[] = {
        {"plain", cp("apple\tяблоко"), "", false, TextEncoding::Cp1251, "apple — яблоко", "apple — яблоко"},
        {"hidden", cp("apple\tяблоко"), "", true, TextEncoding::Cp1251, "apple — (перевод скрыт)", "apple — яблоко"},
        {"hidden utf-8", "der Hund\tсобака", "", true, TextEncoding::Utf8, "der Hund — (перевод скрыт)",
         "der Hund — собака"},
        {"masked, with markup and entities", "*cat\t&lt;кот&gt; &amp; кошка",
         "<div style='text-align:center'><b>%w</b><br><i>%t</i></div>\t", false, TextEncoding::Utf8,
         "cat — <кот> & кошка", "cat — <кот> & кошка"},
        {"masked and hidden", "*cat\tкошка", "<b>%w</b>\t%t", true, TextEncoding::Utf8, "cat — (перевод скрыт)",
         "cat — кошка"},
        {"a picture says nothing", "<img src=\"cat.png\"> cat\tкошка", "", false, TextEncoding::Utf8, "cat — кошка",
         "cat — кошка"},
    };
    for (auto &c : cases) {
        const lesson::Word w = page(c.line, c.mask, c.hide, c.enc);
        EXPECT_EQ(lesson::hidesTranslation(w), c.hide) << c.what;
        EXPECT_EQ(lesson::readableText(w, false), c.hidden) << c.what;
        EXPECT_EQ(lesson::readableText(w, true), c.shown) << c.what;
    }
}

} // namespace
