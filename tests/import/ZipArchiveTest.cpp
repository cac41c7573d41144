// Zip archives made by libzip in the test: entries read whole, and hostile archives (zip bombs, names leading out of the folder, too long, duplicated, sizes that lie) refused before anything is written.
#include "files/FailureText.h"
#include "import/ZipArchive.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <zip.h>

using import::ZipArchive;
using testsupport::TempDir;

namespace {

struct Entry {
    std::string name;
    std::string bytes;
};

// An archive of these entries, deflated, at `path`.
void makeZip(const std::string &path, const std::vector<Entry> &entries)
{
    int error = 0;
    zip_t *z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const Entry &e : entries) {
        zip_source_t *src = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
        ASSERT_NE(src, nullptr);
        const zip_int64_t i = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0) << zip_strerror(z);
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 9);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// The bytes of a name changed in the archive's headers, where libzip would not
// write the name itself (`from` and `to` of one length).
void rename(const std::string &path, const std::string &from, const std::string &to)
{
    std::string bytes = testsupport::readAll(path);
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1))
        bytes.replace(at, from.size(), to);
    testsupport::writeAll(path, bytes);
}

QString refusal(const QString &path, const ZipArchive::Limits &limits = {})
{
    const auto archive = ZipArchive::open(path, limits);
    return archive ? QString() : archive.failure().text;
}

} // namespace

TEST(ZipArchive, ReadsEveryEntryWhole)
{
    TempDir dir;
    const std::string path = dir.file("deck.apkg");
    const std::string media(300 * 1024, '\x7f');
    makeZip(path, {{"collection.anki21", "SQLite format 3"}, {"media", "{\"0\": \"дом.mp3\"}"}, {"0", media}});
    const auto archive = ZipArchive::open(QString::fromStdString(path));
    ASSERT_TRUE(archive) << archive.failure().text.toStdString();
    EXPECT_EQ(archive->names(), QStringList({"collection.anki21", "media", "0"}));
    const auto read = archive->read("0");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->toStdString(), media);
    EXPECT_EQ(archive->read("media")->toStdString(), "{\"0\": \"дом.mp3\"}");
    EXPECT_FALSE(archive->read("absent"));
}

TEST(ZipArchive, HostileArchivesAreRefusedSayingWhy)
{
    TempDir dir;
    const std::string zeros(20 * 1024 * 1024, '\0');
    const struct {
        const char *what;
        std::vector<Entry> entries;
        const char *says;
    } cases[] = {
        {"a zip bomb", {{"collection.anki2", zeros}}, "файл «collection.anki2» сжат в архиве больше чем в 200 раз"},
        {"a name leading out", {{"media/../../etc/passwd", "x"}}, "ведёт за пределы папки"},
        {"a name from the root", {{"/etc/passwd", "x"}}, "путь от корня диска"},
        {"a backslash", {{"..\\evil", "x"}}, "обратную косую черту"},
        {"a name of 10 000 characters", {{std::string(10000, 'n'), "x"}}, "длиннее 1024 байт"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("bad.zip");
        makeZip(path, c.entries);
        EXPECT_TRUE(refusal(QString::fromStdString(path)).contains(QString::fromUtf8(c.says)))
            << refusal(QString::fromStdString(path)).toStdString();
    }
    // A control character (libzip would not write one).
    const std::string control = dir.file("control.zip");
    makeZip(control, {{"media/aXb.mp3", "x"}});
    rename(control, "media/aXb.mp3", std::string("media/a\x01b.mp3"));
    // (libzip's own check of the headers may refuse it first; either way it is not opened.)
    const QString said = refusal(QString::fromStdString(control));
    EXPECT_TRUE(said.contains("управляющий символ") || said.startsWith("архив повреждён")) << said.toStdString();
    // Limits of the whole: too many entries, too much unpacked.
    const std::string many = dir.file("many.zip");
    makeZip(many, {{"a", std::string(600, 'a')}, {"b", std::string(600, 'b')}, {"c", "c"}});
    ZipArchive::Limits small;
    small.entries = 2;
    EXPECT_TRUE(refusal(QString::fromStdString(many), small).contains("больше 2 файлов"));
    small = {};
    small.totalBytes = 1000;
    EXPECT_TRUE(refusal(QString::fromStdString(many), small).contains("распакованные файлы архива заняли бы больше"));
}

TEST(ZipArchive, DuplicateNamesAndLyingSizesAreRefused)
{
    TempDir dir;
    // Two entries of one name: made under two names of one length, then one renamed in the bytes.
    const std::string path = dir.file("twice.zip");
    makeZip(path, {{"media/a.mp3", "one"}, {"media/b.mp3", "two"}});
    rename(path, "media/b.mp3", "media/a.mp3");
    EXPECT_EQ(refusal(QString::fromStdString(path)), "в архиве два файла с одним именем");

    // An entry larger than its header says: the read stops at the size given.
    const std::string lying = dir.file("lying.zip");
    makeZip(lying, {{"media", std::string(5000, 'm')}});
    {
        std::string bytes = testsupport::readAll(lying);
        // The central directory's uncompressed size (offset 24 of its record) set to 100.
        const size_t central = bytes.find("PK\x01\x02");
        ASSERT_NE(central, std::string::npos);
        const char small[4] = {100, 0, 0, 0};
        bytes.replace(central + 24, 4, small, 4);
        testsupport::writeAll(lying, bytes);
    }
    const auto archive = ZipArchive::open(QString::fromStdString(lying));
    if (archive) { // libzip may find the record inconsistent itself
        const auto read = archive->read("media");
        ASSERT_FALSE(read);
        EXPECT_TRUE(read.failure().text.contains("«media»")) << read.failure().text.toStdString();
    }

    // Not a zip at all, and a missing file.
    const std::string text = dir.write("deck.apkg", "Haus\tдом\n");
    EXPECT_EQ(refusal(QString::fromStdString(text)), "это не архив zip");
    const auto missing = ZipArchive::open(QString::fromStdString(dir.file("none.apkg")));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure().what, files::Failure::Step::Open);
}
