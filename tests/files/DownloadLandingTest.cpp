// A download's landing folder beside its target: the file placed whole with the old one's permissions, failures named, nothing left behind.
#include "files/DownloadLanding.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::vector<std::string> entries(const std::string &dir)
{
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(DownloadLanding, PlacesTheOneFileOverTheTargetWithItsPermissionsAndGoesWithoutATrace)
{
    testsupport::TempDir d;
    const std::string target = d.write("en.txt", "old");
    ::chmod(target.c_str(), 0600);
    {
        auto landing = files::DownloadLanding::beside(target);
        ASSERT_TRUE(landing);
        const std::string folder = (*landing)->folder();
        EXPECT_EQ(std::filesystem::path(folder).parent_path(), std::filesystem::path(d.path()));
        EXPECT_EQ(std::filesystem::path(folder).filename().string().rfind(".zauch-dl-", 0), 0u);
        testsupport::writeAll(folder + "/download.txt", "new words");
        EXPECT_EQ(testsupport::readAll(target), "old"); // untouched until placed
        ASSERT_TRUE((*landing)->place());
    }
    EXPECT_EQ(testsupport::readAll(target), "new words");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(entries(d.path()), std::vector<std::string>({"en.txt"}));
}

TEST(DownloadLanding, AFolderGoneUnplacedLeavesTheOldFileAndNothingElse)
{
    testsupport::TempDir d;
    const std::string target = d.write("en.txt", "old");
    {
        auto landing = files::DownloadLanding::beside(target);
        ASSERT_TRUE(landing);
        testsupport::writeAll((*landing)->folder() + "/half.crdownload", "half");
    }
    EXPECT_EQ(testsupport::readAll(target), "old");
    EXPECT_EQ(entries(d.path()), std::vector<std::string>({"en.txt"}));
}

TEST(DownloadLanding, NamesTheStepThatFailed)
{
    using Step = files::Failure::Step;
    testsupport::TempDir d;
    std::filesystem::create_directory(d.file("folder"));
    const std::string target = d.write("en.txt", "old");
    {
        auto landing = files::DownloadLanding::beside(target);
        ASSERT_TRUE(landing);
        const auto none = (*landing)->place(); // nothing arrived
        ASSERT_FALSE(none);
        EXPECT_EQ(none.failure().what, Step::Open);
        EXPECT_EQ(none.failure().path, target);
    }
    const struct {
        std::string target;
        Step step;
        int error;
    } cases[] = {
        {d.file("folder"), Step::PathIsFolder, EISDIR},
        {d.file("no such folder/en.txt"), Step::MakeFolder, ENOENT},
    };
    for (const auto &c : cases) {
        auto landing = files::DownloadLanding::beside(c.target);
        ASSERT_FALSE(landing) << c.target;
        EXPECT_EQ(landing.failure().what, c.step) << c.target;
        EXPECT_EQ(landing.failure().errorNumber, c.error) << c.target;
        EXPECT_EQ(landing.failure().path, c.target);
    }
    EXPECT_EQ(testsupport::readAll(target), "old");
}

// A program killed while it downloaded leaves its folder; the next download
// into the same folder takes it away (a running program's stays).
TEST(DownloadLanding, TheFolderOfAProgramNoLongerRunningGoesWithTheNext)
{
    testsupport::TempDir d;
    const std::string target = d.write("en.txt", "old");
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = d.file(".zauch-dl-" + std::to_string(child) + "-abc123");
    const std::string alive = d.file(".zauch-dl-1-abc123"); // init's: running
    for (const std::string &f : {dead, alive}) {
        std::filesystem::create_directory(f);
        testsupport::writeAll(f + "/download", "half");
    }
    auto landing = files::DownloadLanding::beside(target);
    ASSERT_TRUE(landing);
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(alive));
}
