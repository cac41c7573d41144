// Where the program's files live: beside the executable for a copy run from a writable folder, the XDG folders for an installed one.
#include "app/ProgramFolders.h"

#include "files/IniFile.h"
#include "web/WebModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
    std::string name = QFile::encodeName(dir).toStdString() + ".zauchnik-XXXXXX";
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

bool ProgramFolders::portable()
{
    static QString decidedFor;
    static bool writable = true;
    const QString dir = appDir();
    if (dir != decidedFor) {
        writable = canCreateFileIn(dir);
        decidedFor = dir;
    }
    return writable;
}

QString ProgramFolders::settingsFolder()
{
    if (portable())
        return appDir();
    const QString dir = userFolder(QStandardPaths::GenericConfigLocation);
    static QString made;
    if (made != dir && QDir().mkpath(dir))
        made = dir;
    return dir;
}

QString ProgramFolders::dictionariesFolder()
{
    if (portable())
        return QDir::current().filePath(kDictionaries);
    return userDictionaries();
}

QString ProgramFolders::dataFolder()
{
    return withSlash(QDir::cleanPath(appDir() + QStringLiteral(ZAUCH_DATA_FROM_BIN)));
}

QString ProgramFolders::shippedFile(const QString &name)
{
    const QString beside = appDir() + name;
    if (QFileInfo::exists(beside))
        return beside;
    return dataFolder() + name;
}

QString ProgramFolders::webModulePath()
{
    const QString name = QLatin1String(web::kModuleFileName);
    const QString beside = appDir() + name;
    if (QFileInfo::exists(beside))
        return beside;
    return withSlash(QDir::cleanPath(appDir() + QStringLiteral(ZAUCH_MODULE_FROM_BIN))) + name;
}

QString ProgramFolders::chartsModulePath()
{
    const QString name = QStringLiteral("zauchnik-charts.so");
    const QString beside = appDir() + name;
    if (QFileInfo::exists(beside))
        return beside;
    return withSlash(QDir::cleanPath(appDir() + QStringLiteral(ZAUCH_MODULE_FROM_BIN))) + name;
}

bool ProgramFolders::prepare()
{
    if (portable())
        return true;
    settingsFolder();
    namespace fs = std::filesystem;
    const fs::path target(QFile::encodeName(userDictionaries()).toStdString());
    std::error_code ec;
    if (fs::exists(target, ec))
        return true;
    fs::create_directories(target.parent_path(), ec);
    if (ec)
        return false;
    // The samples are copied into a folder of their own first and put in
    // place whole, so a start cut short copies them again the next time.
    const fs::path samples(QFile::encodeName(dataFolder() + kDictionaries).toStdString());
    fs::path part = target;
    part += ".part-" + std::to_string(::getpid());
    fs::remove_all(part, ec);
    fs::create_directory(part, ec);
    bool ok = !ec;
    if (ok && fs::is_directory(samples, ec)) {
        fs::copy(samples, part, fs::copy_options::recursive, ec);
        ok = !ec;
    }
    if (ok) {
        fs::rename(part, target, ec);
        ok = !ec || fs::exists(target); // another start may have put its own there first
    }
    fs::remove_all(part, ec);
    return ok;
}

static QString &appDirOverride()
{
    static QString d;
    return d;
}

QString appDir()
{
    QString d = appDirOverride();
    if (d.isEmpty())
        d = QCoreApplication::applicationDirPath();
    if (!d.endsWith(u'/'))
        d += u'/';
    return d;
}

void setAppDir(const QString &dir) { appDirOverride() = dir; }

QString settingsPath() { return ProgramFolders::settingsFolder() + QStringLiteral("Настройки.ini"); }

files::IniFile settings() { return files::IniFile(settingsPath()); }

} // namespace app
