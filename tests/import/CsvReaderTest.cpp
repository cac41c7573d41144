// Spreadsheet text read as notes: separators, encodings and header rows found, quoting undone, Anki's text export honoured, and files that are not word lists refused with the reason.
#include "import/CsvReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using import::CsvReader;
using import::NoteTable;

namespace {

// The notes' fields, "|" between fields and "/" between notes.
std::string shown(const NoteTable &t)
{
    QStringList notes;
    for (const auto &n : t.notes)
        notes << n.fields.join(u'|');
    return notes.join(u'/').toStdString();
}

} // namespace

TEST(CsvReader, FindsSeparatorEncodingAndHeaderAndUndoesQuoting)
{
    const struct {
        const char *what;
        std::string bytes;
        char separator;
        bool header;
        const char *names;
        const char *notes;
    } cases[] = {
        {"a spreadsheet's CSV with a header, quotes, a doubled quote and a line break in a field",
         "Word,Translation\r\n\"apple, red\",\"яблоко\"\r\n\"say \"\"hi\"\"\",\"две\nстроки\"\r\n", ',', true,
         "Word|Translation", "apple, red|яблоко/say \"hi\"|две\nстроки"},
        {"a Russian spreadsheet: semicolons, commas inside translations, no header",
         "дом;house, home\nкот;cat\n\nсобака;dog, hound\n", ';', false, "Поле 1|Поле 2",
         "дом|house, home/кот|cat/собака|dog, hound"},
        {"TSV in Windows-1251 with a Russian header",
         "\xD1\xEB\xEE\xE2\xEE\t\xCF\xE5\xF0\xE5\xE2\xEE\xE4\r\nHaus\t\xE4\xEE\xEC\r\n", '\t', true,
         "Слово|Перевод", "Haus|дом"},
        {"UTF-8 with a byte-order mark; a quote inside an unquoted field is a letter",
         "\xEF\xBB\xBF" "5\" screen,экран\nTV,телевизор\n", ',', false, "Поле 1|Поле 2",
         "5\" screen|экран/TV|телевизор"},
        {"rows of unequal width are padded", "a\tb\tc\nd\te\n", '\t', false, "Поле 1|Поле 2|Поле 3",
         "a|b|c/d|e|"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto guess = CsvReader::guess(c.bytes);
        EXPECT_EQ(guess.separator, c.separator);
        EXPECT_EQ(guess.header, c.header);
        const auto table = CsvReader::read(c.bytes);
        ASSERT_TRUE(table) << table.failure().text.toStdString();
        EXPECT_EQ(table->fieldNames.join(u'|').toStdString(), c.names);
        EXPECT_EQ(shown(*table), c.notes);
        EXPECT_FALSE(table->html);
    }
}

TEST(CsvReader, AnkisTextExportHeadersAreHonoured)
{
    const std::string bytes = "#separator:Semicolon\n#html:true\n#columns:Front;Back;Tags\n#tags column:3\n"
                              "#deck:Немецкий\n<b>Haus</b>;дом;nouns basic\n#Kommentar;решётка в начале;\n";
    const auto table = CsvReader::read(bytes);
    ASSERT_TRUE(table) << table.failure().text.toStdString();
    EXPECT_TRUE(table->html);
    EXPECT_EQ(table->fieldNames, QStringList({"Front", "Back"}));
    EXPECT_EQ(shown(*table), "<b>Haus</b>|дом/#Kommentar|решётка в начале");
    EXPECT_EQ(table->notes[0].tags, QStringList({"nouns", "basic"}));
    EXPECT_EQ(table->notes[0].deck, "Немецкий");
}

TEST(CsvReader, WhatIsGivenOverridesWhatIsGuessed)
{
    import::CsvOptions options;
    options.separator = ',';
    options.header = false;
    options.encoding = files::TextEncoding::Cp1251;
    const auto table = CsvReader::read("word;x,\xE4\xEE\xEC\n", options);
    ASSERT_TRUE(table);
    EXPECT_EQ(shown(*table), "word;x|дом");
}

TEST(CsvReader, FilesThatAreNotWordListsAreRefusedSayingWhatAndWhere)
{
    const std::string huge = "word,\"" + std::string(CsvReader::kMaxFieldBytes + 1, 'x') + "\"\n";
    const struct {
        const char *what;
        std::string bytes;
        const char *says;
    } cases[] = {
        {"a quote never closed", "a,b\nc,\"d\ne,f\n", "кавычка, открытая в строке 2, не закрыта"},
        {"text after a closing quote", "a,\"b\"c\n", "в строке 1 после закрывающей кавычки идёт текст"},
        {"a field over the limit", huge, "в строке 1 поле длиннее 1 МБ"},
        {"UTF-8 mixed with Windows-1251", "дом,house\n\xE4\xEE\xEC,house\n",
         "в файле смешаны кодировки: строка 1 в UTF-8, а строка 2 — нет"},
        {"nothing but blank lines", "\r\n\r\n", "в файле нет ни одной строки со словами"},
        {"Anki's headers and no notes", "#separator:tab\n#html:false\n", "в файле нет ни одной строки со словами"},
        {"Anki's headers make the only column the tags", "#tags column:1\nnoun verb\n",
         "в файле нет ни одного поля, кроме меток и колоды"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto table = CsvReader::read(c.bytes);
        ASSERT_FALSE(table);
        EXPECT_EQ(table.failure().what, files::Failure::Step::Format);
        EXPECT_TRUE(table.failure().text.startsWith(QString::fromUtf8(c.says))) << table.failure().text.toStdString();
    }
}

TEST(CsvReader, ReadsMnemosynesTabSeparatedExport)
{
    // Mnemosyne 2.9's export: a line per card, question TAB answer, written
    // unquoted (a quote at a field's start is a letter), line breaks as <br>.
    const auto table = CsvReader::read(testsupport::readAll(ZAUCH_SOURCE_DIR "/tests/data/mnemosyne/sample.txt"));
    ASSERT_TRUE(table) << table.failure().text.toStdString();
    EXPECT_EQ(table->fieldNames, QStringList({"Поле 1", "Поле 2"}));
    ASSERT_EQ(table->notes.size(), 10u);
    EXPECT_EQ(table->notes[2].fields, QStringList({"\"Ja\" sagen", "сказать «да»"}));
    EXPECT_EQ(table->notes[5].fields, QStringList({"chat", "[ʃa]<br>кошка<br>мужской род"}));
    EXPECT_EQ(table->notes[9].fields, QStringList({"Москва — [...] России", "столица"}));
}

TEST(CsvReader, QuotesThatDoNotEncloseATabSeparatedFieldAreLetters)
{
    const struct {
        const char *what;
        std::string bytes;
        const char *notes;
    } cases[] = {
        {"text after the closing quote", "\"Ja\" sagen\tсказать «да»\nHaus\tдом\n", "\"Ja\" sagen|сказать «да»/Haus|дом"},
        {"a quote never closed", "5\" Zoll\tдюйм\n\"offen\tоткрыто\n", "5\" Zoll|дюйм/\"offen|открыто"},
        {"a quoted field is still unquoted", "\"a\tb\"\tc\n", "a\tb|c"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto table = CsvReader::read(c.bytes);
        ASSERT_TRUE(table) << table.failure().text.toStdString();
        EXPECT_EQ(shown(*table), c.notes);
    }
}
