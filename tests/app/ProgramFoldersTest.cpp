// Where the program keeps its files: beside a writable executable folder, or in the XDG folders when installed read-only; its user's alone; and without a home folder.
#include "app/ProgramFolders.h"
#include "app/HomeFolder.h"
#include "files/IniFile.h"
#include "progress/ProgressStore.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <filesystem>
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

using app::ProgramFolders;
using testsupport::SmallDisk;
using testsupport::TempDir;

namespace {

QString q(const std::string &s) { return QString::fromStdString(s); }

mode_t modeOf(const std::string &path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
}

// An environment variable set for one test and put back as it was.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char *name, const char *value) : m_name(name)
    {
        if (const char *old = ::getenv(name))
            m_old = old, m_had = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentVariable()
    {
        if (m_had)
            ::setenv(m_name, m_old.c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char *m_name;
    std::string m_old;
    bool m_had = false;
};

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

// The program's folders and files are its user's alone, whatever the umask:
// the folders it makes rwx------ (the XDG folder above them too, when it
// makes that), its files rw-------. Ones already there keep the rights the
// user gave them, unless anybody may write them.
TEST_F(ProgramFoldersTest, TheProgramsFoldersAndFilesAreItsUsersAlone)
{
    const mode_t umaskBefore = ::umask(022);
    InstalledTree tree(dir);
    SmallDisk disk(tree.prefix, "4m");
    NEED_MOUNT(disk);
    tree.fill();
    ASSERT_TRUE(disk.makeReadOnly());
    {
        const ProgramFolders folders(q(tree.bin));
        ASSERT_TRUE(folders.prepare());
        for (const char *folder : {"config", "config/zauchnik", "data", "data/zauchnik"})
            EXPECT_EQ(modeOf(dir.file(folder)), 0700u) << folder;
        ASSERT_TRUE(files::IniFile(folders.settingsPath()).writeString("Форма", "Left", "10"));
        EXPECT_EQ(modeOf(dir.file("config/zauchnik/Настройки.ini")), 0600u);
        progress::ProgressStore store(folders.progressPath());
        ASSERT_TRUE(store.count("/d/a.txt", QDate(2026, 12, 16), 1, 0)) << store.problem().toStdString();
        EXPECT_EQ(modeOf(dir.file("data/zauchnik/Прогресс.sqlite")), 0600u);
    }
    // A later start: what anybody may write is narrowed, the rest left as the
    // user set it (the statistics file as an earlier version left it).
    dir.write("config/zauchnik/Статистика.txt", "");
    const struct {
        const char *path;
        mode_t given, expected;
    } cases[] = {
        {"config/zauchnik", 0777, 0700},
        {"data/zauchnik", 0750, 0750},
        {"config/zauchnik/Настройки.ini", 0666, 0600},
        {"config/zauchnik/Статистика.txt", 0644, 0644},
    };
    for (const auto &c : cases)
        ASSERT_EQ(::chmod(dir.file(c.path).c_str(), c.given), 0);
    const ProgramFolders again(q(tree.bin));
    ASSERT_TRUE(again.prepare());
    for (const auto &c : cases)
        EXPECT_EQ(modeOf(dir.file(c.path)), c.expected) << c.path;
    ::umask(umaskBefore);
}

// Started without HOME, the user database names the home folder: main puts
// it in HOME, and the folders are found there. A user the database does not
// know has none.
TEST(HomeFolder, WithoutHomeTheUserDatabaseSaysWhereItIs)
{
    struct passwd *self = ::getpwuid(::getuid());
    ASSERT_NE(self, nullptr);
    const QString expected = QString::fromLocal8Bit(self->pw_dir);
    EXPECT_EQ(app::homeFromUserDatabase(::getuid()), expected);
    EXPECT_EQ(app::homeFromUserDatabase(uid_t(3999999999u)), QString()); // no such user

    for (const char *given : {static_cast<const char *>(nullptr), ""}) {
        SCOPED_TRACE(given ? "HOME empty" : "HOME unset");
        EnvironmentVariable home("HOME", given);
        app::completeHomeVariable();
        EXPECT_EQ(qEnvironmentVariable("HOME"), expected);
    }
    // A HOME that is set stays as it is.
    EnvironmentVariable home("HOME", "/somewhere/else");
    app::completeHomeVariable();
    EXPECT_EQ(qEnvironmentVariable("HOME"), "/somewhere/else");
}

// With no home folder at all (HOME unset, no XDG folder named), an installed
// program keeps no settings rather than writing at the root of the file
// system, and says so; a portable copy is not concerned.
TEST(HomeFolder, WithNoneAnInstalledProgramWritesNothingAtTheRoot)
{
    TempDir dir;
    EnvironmentVariable home("HOME", nullptr);
    EnvironmentVariable config("XDG_CONFIG_HOME", nullptr);
    EnvironmentVariable data("XDG_DATA_HOME", nullptr);
    const bool configBefore = std::filesystem::exists("/.config/zauchnik");
    const bool dataBefore = std::filesystem::exists("/.local/share/zauchnik");
    const bool hereBefore = std::filesystem::exists("Настройки.ini");

    const ProgramFolders portable(q(dir.path()));
    EXPECT_FALSE(portable.homeMissing());
    EXPECT_EQ(portable.settingsPath(), q(dir.file("Настройки.ini")));

    InstalledTree tree(dir);
    SmallDisk disk(tree.prefix, "4m");
    NEED_MOUNT(disk);
    tree.fill();
    ASSERT_TRUE(disk.makeReadOnly());
    const ProgramFolders folders(q(tree.bin));
    EXPECT_TRUE(folders.homeMissing());
    EXPECT_EQ(folders.settingsPath(), QString());
    EXPECT_EQ(folders.statisticsPath(), QString());
    EXPECT_EQ(folders.dictionariesFolder(), QString());
    EXPECT_TRUE(folders.prepare());
    // Nothing is written anywhere: not at the root, not in the current folder.
    EXPECT_FALSE(files::IniFile(folders.settingsPath()).writeString("Форма", "Left", "10"));
    EXPECT_EQ(folders.progressPath(), QString());
    EXPECT_EQ(std::filesystem::exists("/.config/zauchnik"), configBefore);
    EXPECT_EQ(std::filesystem::exists("/.local/share/zauchnik"), dataBefore);
    EXPECT_EQ(std::filesystem::exists("Настройки.ini"), hereBefore);
    const QString told = ProgramFolders::homeMissingText();
    EXPECT_TRUE(told.contains("HOME")) << told.toStdString();
    EXPECT_TRUE(told.contains("не будут сохранены")) << told.toStdString();

    // A folder named by its XDG variable is enough.
    EnvironmentVariable named("XDG_CONFIG_HOME", dir.file("config").c_str());
    const ProgramFolders withXdg(q(tree.bin));
    EXPECT_FALSE(withXdg.homeMissing());
    EXPECT_EQ(withXdg.settingsPath(), q(dir.file("config") + "/zauchnik/Настройки.ini"));
}
