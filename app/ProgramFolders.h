// Where the program's files live: beside the executable for a copy run from a writable folder, the XDG folders for an installed one.
#pragma once
#include "files/IniFile.h"

#include <QString>

namespace app {

// A program run from a folder it can write to (the build folder, a portable
// copy) keeps "Настройки.ini" beside the executable and starts its dictionary
// dialogs in "Словари" of the current directory. An installed program (its
// folder cannot be written, as under /usr) keeps the settings file in
// $XDG_CONFIG_HOME/zauchnik/ and the dictionaries in
// $XDG_DATA_HOME/zauchnik/Словари, filled on the first start with the sample
// dictionaries of its data folder (<prefix>/share/zauchnik).
// Every folder is derived from appDir(), so tests can point it elsewhere.
class ProgramFolders {
public:
    // True when a file can be created beside the executable. Decided by
    // creating one (permission bits say nothing for root), once per folder.
    static bool portable();

    // The folder of "Настройки.ini", with a trailing "/"; made when missing.
    static QString settingsFolder();
    // The folder the open and save dialogs for dictionaries start in.
    static QString dictionariesFolder();
    // The program's shipped files (the sample dictionaries, the sound) of an
    // installed program, with a trailing "/".
    static QString dataFolder();
    // A file the program ships: the one beside the executable, else the one
    // in the data folder (which need not exist).
    static QString shippedFile(const QString &name);
    // The web module: beside the executable, else in the installed library folder.
    static QString webModulePath();
    // The chart module of the statistics window, looked for the same way.
    static QString chartsModulePath();

    // For an installed program, makes the user's folders; on the first start
    // (no dictionaries folder yet) copies the sample dictionaries into it.
    // Returns false when a folder could not be made or a sample not copied.
    static bool prepare();
};

// The folder of the executable, with a trailing "/". Tests point it elsewhere.
QString appDir();
void setAppDir(const QString &dir);
// "Настройки.ini" in ProgramFolders::settingsFolder(): beside the executable
// when that folder can be written, else in the user's configuration folder.
QString settingsPath();
files::IniFile settings();

} // namespace app
