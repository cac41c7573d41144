// A module of the program's own (a shared library loaded on first use), and the one object it gives.
#pragma once
#include <QLibrary>
#include <QString>

namespace files {

// Loads the module at `path` once and asks its entry point for its object;
// later calls give the same. Null when it cannot be loaded, and then `error`
// hears why (the same reason every time: it is not tried again). The module
// stays loaded to the end: what it makes lives as long as the program.
template <typename Module>
Module *loadedModule(const QString &path, const char *entryPoint, QString *error = nullptr)
{
    static Module *loaded = nullptr;
    static QString failure;
    if (!loaded && failure.isEmpty()) {
        static QLibrary lib;
        lib.setFileName(path);
        using Entry = Module *(*)();
        if (auto entry = reinterpret_cast<Entry>(lib.resolve(entryPoint)))
            loaded = entry();
        if (!loaded)
            failure = lib.errorString().isEmpty() ? path : lib.errorString();
    }
    if (!loaded && error)
        *error = failure;
    return loaded;
}

} // namespace files
