// Where the program's files live: beside the executable for a copy run from a writable folder, the XDG folders for an installed one.
#include "app/ProgramFolders.h"

#include "files/LocalPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <string>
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

QString userFolder(QStandardPaths::StandardLocation where)
{
    return withSlash(QStandardPaths::writableLocation(where)) + kProgramFolder + u'/';
}

QString userDictionaries() { return userFolder(QStandardPaths::GenericDataLocation) + kDictionaries; }

} // namespace

ProgramFolders::ProgramFolders(QString appDir) : m_appDir(withSlash(std::move(appDir))) {}

QString ProgramFolders::executableFolder() { return withSlash(QCoreApplication::applicationDirPath()); }

bool ProgramFolders::portable() const
{
    if (m_portable < 0)
        m_portable = canCreateFileIn(m_appDir) ? 1 : 0;
    return m_portable == 1;
}

QString ProgramFolders::settingsFolder() const
{
    if (portable())
        return m_appDir;
    const QString dir = userFolder(QStandardPaths::GenericConfigLocation);
    if (!m_settingsFolderMade && QDir().mkpath(dir))
        m_settingsFolderMade = true;
    return dir;
}

QString ProgramFolders::settingsPath() const { return settingsFolder() + QStringLiteral("Настройки.ini"); }

QString ProgramFolders::statisticsPath() const { return settingsFolder() + QStringLiteral("Статистика.txt"); }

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
    if (portable())
        return {};
    settingsFolder();
    namespace fs = std::filesystem;
    const fs::path target(files::localPath(userDictionaries()));
    std::error_code ec;
    if (fs::exists(target, ec))
        return {};
    fs::create_directories(target.parent_path(), ec);
    if (ec)
        return files::Failure{Step::MakeFolder, target.parent_path().string(), ec.value()};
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
