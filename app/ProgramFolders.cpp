// Where the program's files live: beside the executable for a copy run from a writable folder, the XDG folders for an installed one.
#include "app/ProgramFolders.h"

#include "files/LocalPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#ifndef ZAUCH_DATA_FROM_BIN
#define ZAUCH_DATA_FROM_BIN "../share/zauchnik"
#endif
#ifndef ZAUCH_MODULE_FROM_BIN
#define ZAUCH_MODULE_FROM_BIN "../lib/zauchnik"
#endif

namespace app {

namespace {

const QString kProgramFolder = QStringLiteral("zauchnik");
const QString kDictionaries = QStringLiteral("Словари");

bool canCreateFileIn(const QString &dir)
{
    std::string name = files::localPath(dir) + ".zauchnik-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(name.c_str());
    return true;
}

QString withSlash(QString dir)
{
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

// The program's folder in one of the user's XDG folders; empty when there
// is none: without a home folder (HOME unset or empty, and the XDG variable
// not naming one), Qt would put it at the root of the file system.
QString userFolder(QStandardPaths::StandardLocation where, const char *xdgVariable)
{
    if (qEnvironmentVariableIsEmpty("HOME") && !QDir::isAbsolutePath(qEnvironmentVariable(xdgVariable)))
        return {};
    return withSlash(QStandardPaths::writableLocation(where)) + kProgramFolder + u'/';
}

QString userSettings() { return userFolder(QStandardPaths::GenericConfigLocation, "XDG_CONFIG_HOME"); }
QString userData() { return userFolder(QStandardPaths::GenericDataLocation, "XDG_DATA_HOME"); }

QString userDictionaries()
{
    const QString data = userData();
    return data.isEmpty() ? QString() : data + kDictionaries;
}

// Makes a folder of the program's own and the folders above it that are
// missing, each readable by its user alone. One that is there is left as the
// user set it, unless anybody may write it: then it becomes the user's alone.
files::Outcome<void> makePrivateFolder(const std::string &dir)
{
    namespace fs = std::filesystem;
    const fs::path path = fs::path(dir).lexically_normal();
    fs::path made;
    for (const fs::path &part : path) {
        made /= part;
        if (part.empty() || made == made.root_path())
            continue;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return files::Failure{files::Failure::Step::MakeFolder, made.string(), errno};
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return files::Failure{files::Failure::Step::MakeFolder, path.string(), errno};
    if (!S_ISDIR(st.st_mode))
        return files::Failure{files::Failure::Step::MakeFolder, path.string(), ENOTDIR};
    // A link the user put there to a folder elsewhere is his: it is used, not changed.
    if ((st.st_mode & S_IWOTH) && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        ::chmod(path.c_str(), 0700);
    return {};
}

// A file of the program's own that anybody may write becomes its user's
// alone; a link in its place is not followed, and anything else is left.
void narrowIfAnybodyMayWrite(const QString &file)
{
    const int fd = ::open(files::localPath(file).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWOTH))
        ::fchmod(fd, 0600);
    ::close(fd);
}

} // namespace

ProgramFolders::ProgramFolders(QString appDir) : m_appDir(withSlash(std::move(appDir))) {}

QString ProgramFolders::executableFolder() { return withSlash(QCoreApplication::applicationDirPath()); }

bool ProgramFolders::portable() const
{
    if (m_portable < 0)
        m_portable = canCreateFileIn(m_appDir) ? 1 : 0;
    return m_portable == 1;
}

bool ProgramFolders::homeMissing() const { return !portable() && userSettings().isEmpty(); }

QString ProgramFolders::settingsFolder() const
{
    if (portable())
        return m_appDir;
    const QString dir = userSettings();
    if (!dir.isEmpty() && !m_settingsFolderMade && makePrivateFolder(files::localPath(dir)))
        m_settingsFolderMade = true;
    return dir;
}

QString ProgramFolders::settingsPath() const
{
    const QString dir = settingsFolder();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("Настройки.ini");
}

QString ProgramFolders::statisticsPath() const
{
    const QString dir = settingsFolder();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("Статистика.txt");
}

QString ProgramFolders::progressPath() const
{
    if (portable())
        return m_appDir + QStringLiteral("Прогресс.sqlite");
    const QString data = userData();
    if (data.isEmpty())
        return {};
    if (!makePrivateFolder(files::localPath(data)))
        return {};
    return data + QStringLiteral("Прогресс.sqlite");
}

QString ProgramFolders::homeMissingText()
{
    return QStringLiteral("Не найдена домашняя папка: переменная HOME не задана, и в базе пользователей её нет.\n"
                          "Настройки и статистика не будут сохранены: в корень файловой системы программа их не "
                          "пишет.");
}

QString ProgramFolders::dictionariesFolder() const
{
    if (portable())
        return QDir::current().filePath(kDictionaries);
    return userDictionaries();
}

QString ProgramFolders::dataFolder() const
{
    return withSlash(QDir::cleanPath(m_appDir + QStringLiteral(ZAUCH_DATA_FROM_BIN)));
}

QString ProgramFolders::shippedFile(const QString &name) const
{
    const QString beside = m_appDir + name;
    if (QFileInfo::exists(beside))
        return beside;
    return dataFolder() + name;
}

QString ProgramFolders::modulePath(const QString &fileName) const
{
    const QString beside = m_appDir + fileName;
    if (QFileInfo::exists(beside))
        return beside;
    return withSlash(QDir::cleanPath(m_appDir + QStringLiteral(ZAUCH_MODULE_FROM_BIN))) + fileName;
}

files::Outcome<void> ProgramFolders::prepare() const
{
    using Step = files::Failure::Step;
    narrowIfAnybodyMayWrite(settingsPath());
    narrowIfAnybodyMayWrite(statisticsPath());
    if (portable() || homeMissing())
        return {};
    if (files::Outcome<void> made = makePrivateFolder(files::localPath(userSettings())); !made)
        return made;
    namespace fs = std::filesystem;
    if (userData().isEmpty())
        return {}; // no data folder: the dialogs start in the current folder
    if (files::Outcome<void> made = makePrivateFolder(files::localPath(userData())); !made)
        return made;
    const fs::path target(files::localPath(userDictionaries()));
    std::error_code ec;
    if (fs::exists(target, ec))
        return {};
    // The samples are copied into a folder of their own first and put in
    // place whole, so a start cut short copies them again the next time.
    const fs::path samples(files::localPath(dataFolder() + kDictionaries));
    fs::path part = target;
    part += ".part-" + std::to_string(::getpid());
    fs::remove_all(part, ec);
    fs::create_directory(part, ec);
    files::Outcome<void> made;
    if (ec)
        made = files::Failure{Step::MakeFolder, part.string(), ec.value()};
    if (made && fs::is_directory(samples, ec)) {
        fs::copy(samples, part, fs::copy_options::recursive, ec);
        if (ec)
            made = files::Failure{Step::Copy, samples.string(), ec.value()};
    }
    if (made) {
        fs::rename(part, target, ec);
        if (ec && !fs::exists(target)) // another start may have put its own there first
            made = files::Failure{Step::Replace, target.string(), ec.value()};
    }
    fs::remove_all(part, ec);
    return made;
}

} // namespace app
