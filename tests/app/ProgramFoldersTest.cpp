// Where the program keeps its files: beside a writable executable folder as always, in the XDG folders when installed read-only.
#include "app/ProgramFolders.h"
#include "files/IniFile.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdlib.h>

using app::ProgramFolders;
using testsupport::SmallDisk;
using testsupport::TempDir;

namespace {

QString q(const std::string &s) { return QString::fromStdString(s); }

// An installed tree: <prefix>/bin, the module folder and the data folder
// where the build puts them relative to bin/.
struct InstalledTree {
    explicit InstalledTree(const TempDir &d)
        : prefix(d.file("usr")), bin(prefix + "/bin"),
          lib((std::filesystem::path(bin) / ZAUCH_MODULE_FROM_BIN).lexically_normal().string()),
          share((std::filesystem::path(bin) / ZAUCH_DATA_FROM_BIN).lexically_normal().string())
    {
        std::filesystem::create_directories(prefix);
    }
    void fill() const
    {
        namespace fs = std::filesystem;
        fs::create_directories(bin);
        fs::create_directories(lib);
        fs::create_directories(share + "/Словари/pics");
        testsupport::writeAll(lib + "/zauchnik-web.so", "module");
        testsupport::writeAll(share + "/Звук.wav", "RIFF");
        testsupport::writeAll(share + "/Словари/Английский - пример.txt", "cat\t\xea\xee\xf8\xea\xe0\r\n");
        testsupport::writeAll(share + "/Словари/pics/cat.png", "png");
    }
    std::string prefix, bin, lib, share;
};

class ProgramFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
        setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }
    TempDir dir;
};

} // namespace

// A copy run from a folder it can write to keeps every path it always had,
// and the user's folders are not touched.
TEST_F(ProgramFoldersTest, AWritableProgramFolderKeepsEverythingBesideIt)
{
    InstalledTree tree(dir);
    tree.fill();
    const std::string &bin = tree.bin;
    const ProgramFolders folders(q(bin));
    EXPECT_TRUE(folders.portable());
    EXPECT_EQ(folders.settingsPath(), q(bin + "/Настройки.ini"));
    EXPECT_EQ(folders.dictionariesFolder(), QDir::current().filePath("Словари"));
    EXPECT_TRUE(folders.prepare());
    EXPECT_FALSE(std::filesystem::exists(dir.file("config")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("data")));
    // The trial file is gone again.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(bin), {}), 0);

    // Shipped files: the one beside the executable wins, else the data folder's.
    EXPECT_EQ(folders.shippedFile("Звук.wav"), q(tree.share + "/Звук.wav"));
    EXPECT_EQ(folders.modulePath("zauchnik-web.so"), q(tree.lib + "/zauchnik-web.so"));
    testsupport::writeAll(bin + "/Звук.wav", "RIFF");
    testsupport::writeAll(bin + "/zauchnik-web.so", "module");
    EXPECT_EQ(folders.shippedFile("Звук.wav"), q(bin + "/Звук.wav"));
    EXPECT_EQ(folders.modulePath("zauchnik-web.so"), q(bin + "/zauchnik-web.so"));
}

TEST_F(ProgramFoldersTest, AReadOnlyProgramFolderUsesTheXdgFoldersAndCopiesTheSamplesOnce)
{
    InstalledTree tree(dir);
    SmallDisk disk(tree.prefix, "4m");
    NEED_MOUNT(disk);
    tree.fill();
    ASSERT_TRUE(disk.makeReadOnly());
    const ProgramFolders folders(q(tree.bin));

    EXPECT_FALSE(folders.portable());
    EXPECT_EQ(folders.settingsPath(), q(dir.file("config") + "/zauchnik/Настройки.ini"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("config") + "/zauchnik"));
    const std::string dicts = dir.file("data") + "/zauchnik/Словари";
    EXPECT_EQ(folders.dictionariesFolder(), q(dicts));
    EXPECT_EQ(folders.shippedFile("Звук.wav"), q(tree.share + "/Звук.wav"));
    EXPECT_EQ(folders.modulePath("zauchnik-web.so"), q(tree.lib + "/zauchnik-web.so"));

    // The settings file works there like anywhere.
    ASSERT_TRUE(files::IniFile(folders.settingsPath()).writeString("Настройки словаря", "Словарь", "/home/u/а.txt"));
    EXPECT_EQ(files::IniFile(folders.settingsPath()).readString("Настройки словаря", "Словарь"), "/home/u/а.txt");

    // The first start copies the samples, folders and all, byte for byte.
    ASSERT_TRUE(folders.prepare());
    EXPECT_EQ(testsupport::readAll(dicts + "/Английский - пример.txt"), "cat\t\xea\xee\xf8\xea\xe0\r\n");
    EXPECT_EQ(testsupport::readAll(dicts + "/pics/cat.png"), "png");
    // Later starts leave the user's folder as he left it.
    std::filesystem::remove(dicts + "/Английский - пример.txt");
    testsupport::writeAll(dicts + "/мой.txt", "a\tb\r\n");
    ASSERT_TRUE(folders.prepare());
    EXPECT_FALSE(std::filesystem::exists(dicts + "/Английский - пример.txt"));
    EXPECT_TRUE(std::filesystem::exists(dicts + "/мой.txt"));
    // Nothing but the dictionaries folder is left in the data folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("data") + "/zauchnik"), {}), 1);
}

// Without samples (or without a data folder at all) the folder is still made,
// empty, so the dialogs open somewhere real.
TEST_F(ProgramFoldersTest, AReadOnlyFolderWithoutSamplesGetsAnEmptyDictionariesFolder)
{
    InstalledTree tree(dir);
    SmallDisk disk(tree.prefix, "1m");
    NEED_MOUNT(disk);
    std::filesystem::create_directories(tree.bin);
    ASSERT_TRUE(disk.makeReadOnly());
    const ProgramFolders folders(q(tree.bin));
    ASSERT_TRUE(folders.prepare());
    const std::string dicts = dir.file("data") + "/zauchnik/Словари";
    EXPECT_TRUE(std::filesystem::is_directory(dicts));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dicts), {}), 0);
}

// A data folder that cannot be made says so, naming the folder; the program
// logs it and starts all the same.
TEST_F(ProgramFoldersTest, AFolderThatCannotBeMadeIsAFailureNamingIt)
{
    InstalledTree tree(dir);
    SmallDisk disk(tree.prefix, "1m");
    NEED_MOUNT(disk);
    tree.fill();
    ASSERT_TRUE(disk.makeReadOnly());
    testsupport::writeAll(dir.file("data"), "a file where the folder should be");
    const ProgramFolders folders(q(tree.bin));
    const files::Outcome<void> prepared = folders.prepare();
    ASSERT_FALSE(prepared);
    EXPECT_EQ(prepared.failure().what, files::Failure::Step::MakeFolder);
    EXPECT_EQ(prepared.failure().path, dir.file("data") + "/zauchnik");
    EXPECT_NE(prepared.failure().errorNumber, 0);
    EXPECT_EQ(testsupport::readAll(dir.file("data")), "a file where the folder should be");
}
