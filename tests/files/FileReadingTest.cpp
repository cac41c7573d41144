// Reading whole files into a string or one large buffer, what a failed read says, whether a file is there.
#include "files/FileReading.h"
#include "support/TempDir.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(FileExists, IsFalseForFoldersAndMissingPaths)
{
    testsupport::TempDir d;
    EXPECT_FALSE(files::fileExists(d.path()));
    EXPECT_FALSE(files::fileExists(d.file("missing")));
    EXPECT_FALSE(files::fileExists(""));
    EXPECT_TRUE(files::fileExists(d.write("f.txt", "x")));
}

TEST(ReadFile, ReadsBytesExactlyAndFailsOnFolders)
{
    testsupport::TempDir d;
    std::string bytes("\xC0\r\n\0\xFF", 5);
    const files::Outcome<std::string> read = files::readFile(d.write("b", bytes));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, bytes);
    EXPECT_FALSE(files::readFile(d.path()));
    EXPECT_FALSE(files::readFile(d.file("missing")));
}

// Every reader says which step failed on which file, with the system's number.
TEST(ReadFile, SaysWhatFailedAndWhere)
{
    using Step = files::Failure::Step;
    testsupport::TempDir d;
    const std::string fifo = d.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        const char *how;
        std::string path;
        Step step;
        int errorNumber;
    } cases[] = {
        {"missing", d.file("missing"), Step::Open, ENOENT},
        {"below a file", d.write("plain", "x") + "/below", Step::Open, ENOTDIR},
        {"a folder", d.path(), Step::NotAFile, EISDIR},
        {"a FIFO, not waited for", fifo, Step::NotAFile, 0},
    };
    for (const auto &c : cases) {
        const files::Outcome<std::string> text = files::readFile(c.path);
        const files::Outcome<files::FileBytes> bytes = files::readFileBytes(c.path);
        ASSERT_FALSE(text) << c.how;
        ASSERT_FALSE(bytes) << c.how;
        for (const files::Failure *f : {&text.failure(), &bytes.failure()}) {
            EXPECT_EQ(f->what, c.step) << c.how;
            EXPECT_EQ(f->errorNumber, c.errorNumber) << c.how;
            EXPECT_EQ(f->path, c.path) << c.how;
        }
    }
}

// The large-file reader gives the same bytes, small files and those large
// enough for memory of their own alike, and an empty file as no bytes.
TEST(ReadFileBytes, ReadsWhatReadFileReads)
{
    testsupport::TempDir d;
    std::string large(3 << 20, 'x');
    for (size_t i = 0; i < large.size(); i += 4093)
        large[i] = char(i);
    for (const std::string &content : {std::string(), std::string("a\tb\r\n"), large}) {
        const std::string path = d.write("f", content);
        const files::Outcome<files::FileBytes> bytes = files::readFileBytes(path);
        ASSERT_TRUE(bytes) << content.size();
        EXPECT_EQ(bytes->view(), content) << content.size();
    }
}
