// Where the program's files live: beside the executable for a copy run from a writable folder, the XDG folders for an installed one.
#pragma once
#include "files/Outcome.h"

#include <QString>

namespace app {

// A program run from a folder it can write to (the build folder, a portable
// copy) keeps "Настройки.ini" beside the executable and starts its dictionary
// dialogs in "Словари" of the current directory. An installed program (its
// folder cannot be written, as under /usr) keeps the settings file in
// $XDG_CONFIG_HOME/zauchnik/ and the dictionaries in
// $XDG_DATA_HOME/zauchnik/Словари, filled on the first start with the sample
// dictionaries of its data folder (<prefix>/share/zauchnik).
// Every folder is derived from the executable's folder given here.
//
// The program's own folders and files are its user's alone: the folders in
// the XDG folders are made rwx------ (with any folder above them that is
// missing), the settings and statistics files rw-------; ones that are
// there keep what the user gave them, unless anybody may write them.
// Without a home folder (see homeMissing) an installed program keeps no
// settings at all rather than writing at the root of the file system.
class ProgramFolders {
public:
    // appDir: the executable's folder (a trailing "/" is added when missing).
    explicit ProgramFolders(QString appDir);
    // The folder of the running executable.
    static QString executableFolder();

    // With a trailing "/".
    const QString &appDir() const { return m_appDir; }
    // True when a file can be created beside the executable. Decided by
    // creating one (permission bits say nothing for root), the first time
    // it is asked.
    bool portable() const;

    // True for an installed program that has no home folder to keep its
    // settings in: HOME is not set (or empty, and main found none in the
    // user database) and the XDG variable names no folder either.
    bool homeMissing() const;
    // What the user is told then, and the log says.
    static QString homeMissingText();

    // The folder of "Настройки.ini", with a trailing "/"; made when missing.
    // Empty when the home folder is missing.
    QString settingsFolder() const;
    // "Настройки.ini" in the settings folder (empty without one).
    QString settingsPath() const;
    // "Статистика.txt" beside it (empty without one).
    QString statisticsPath() const;
    // "Прогресс.sqlite": beside the settings of a portable copy, in the
    // user's data folder (made when missing) of an installed program; empty
    // without a home folder.
    QString progressPath() const;
    // The folder the open and save dialogs for dictionaries start in (empty
    // when the home folder is missing: the current folder then).
    QString dictionariesFolder() const;
    // The program's shipped files (the sample dictionaries, the sound) of an
    // installed program, with a trailing "/".
    QString dataFolder() const;
    // A file the program ships: the one beside the executable, else the one
    // in the data folder (which need not exist).
    QString shippedFile(const QString &name) const;
    // A module of the program's own (the web and chart modules, the page
    // process): beside the executable, else in the installed library folder.
    QString modulePath(const QString &fileName) const;

    // Narrows a settings or statistics file that anybody may write. For an
    // installed program, makes the user's folders; on the first start (no
    // dictionaries folder yet) copies the sample dictionaries into it.
    // A failure when a folder could not be made (MakeFolder), the samples
    // not copied (Copy) or not put in place (Replace).
    files::Outcome<void> prepare() const;

private:
    QString m_appDir;
    mutable int m_portable = -1; // not yet decided
    mutable bool m_settingsFolderMade = false;
};

} // namespace app
