// A dictionary written out as an Anki package and imported back gives every pair as it was, its pictures and sounds beside it.
#include "dictionary/DictionaryRows.h"
#include "files/FailureText.h"
#include "import/AnkiExport.h"
#include "import/AnkiPackage.h"
#include "import/FileImport.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::TempDir;

TEST(AnkiRoundTrip, ADictionaryComesBackPairForPairThroughAnAnkiPackage)
{
    TempDir dir;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file("src"))));
    dir.write("src/cat.png", "cat picture");
    dir.write("src/мяу.wav", "meow");
    const char *const lines = "*Haus\tдом, здание\r\n"
                              "*say \"hi\"\tсказать &laquo;привет&raquo;\r\n"
                              "*to go\tидти <span style=\"color:#777\">(went, gone)</span>\r\n"
                              "*Katze<img src=\"cat.png\">\tкошка<audio src=\"мяу.wav\"></audio>\r\n";
    for (const auto encoding : {files::TextEncoding::Cp1251, files::TextEncoding::Utf8}) {
        const std::string name = encoding == files::TextEncoding::Utf8 ? "utf8" : "cp1251";
        SCOPED_TRACE(name);
        const std::string bytes =
            encoding == files::TextEncoding::Utf8 ? std::string(lines) : files::toCp1251(QString::fromUtf8(lines));
        dictionary::OpenedDictionary original;
        ASSERT_TRUE(dictionary::openDictionary(bytes, original));
        const QString dict = QString::fromStdString(dir.write("src/" + name + ".txt", bytes));
        const QString package = QString::fromStdString(dir.file(name + ".apkg"));
        const auto written = import::AnkiExport::write(dict, package);
        ASSERT_TRUE(written) << files::exportFailedText(written.failure()).toStdString();

        const auto notes = import::AnkiPackage::read(package);
        ASSERT_TRUE(notes) << files::importFailedText(notes.failure()).toStdString();
        EXPECT_EQ(notes->fieldNames, QStringList({"Слово", "Перевод"}));
        const QString back = QString::fromStdString(dir.file(name + "-back.html"));
        const auto done = import::FileImport::write(*notes, {}, "back", back);
        ASSERT_TRUE(done) << files::importFailedText(done.failure()).toStdString();
        EXPECT_EQ(done->media, 2);

        dictionary::OpenedDictionary imported;
        ASSERT_TRUE(dictionary::openDictionary(testsupport::readAll(back.toStdString()), imported));
        ASSERT_EQ(imported.rows.size(), original.rows.size());
        for (size_t i = 0; i + 1 < original.rows.size(); ++i) {
            EXPECT_EQ(files::decode(imported.rows[i].word, imported.format.encoding),
                      files::decode(original.rows[i].word, encoding));
            EXPECT_EQ(files::decode(imported.rows[i].translation, imported.format.encoding),
                      files::decode(original.rows[i].translation, encoding));
        }
        // The last pair's picture and sound come back in the folder beside the new dictionary.
        const QString word = files::decode(imported.rows.back().word, imported.format.encoding);
        const QString translation = files::decode(imported.rows.back().translation, imported.format.encoding);
        EXPECT_TRUE(word.startsWith(QStringLiteral("Katze<img src=\"%1-back_files/cat.png\"").arg(QString::fromStdString(name))))
            << word.toStdString();
        EXPECT_TRUE(translation.startsWith(QStringLiteral("кошка<audio"))) << translation.toStdString();
        EXPECT_TRUE(translation.contains(QStringLiteral("-back_files/%D0%BC%D1%8F%D1%83.wav"))) << translation.toStdString();
        EXPECT_EQ(testsupport::readAll(dir.file(name + "-back_files/cat.png")), "cat picture");
        EXPECT_EQ(testsupport::readAll(dir.file(name + "-back_files/мяу.wav")), "meow");
    }
}
