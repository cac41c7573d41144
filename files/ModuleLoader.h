// A module of the program's own (a shared library loaded on first use), and the one object it gives.
#pragma once
#include <QLibrary>
#include <QString>

namespace files {

// Loads the module at its path the first time it is asked for, and asks its
// entry point for its object; later calls give the same. Null when it cannot
// be loaded, and then `error` hears why (the same reason every time: it is
// not tried again). The module stays loaded to the end, even after this
// object goes: what it made may live as long as the program.
class ModuleLoader {
public:
    explicit ModuleLoader(QString path) : m_path(std::move(path)) {}
    ModuleLoader(const ModuleLoader &) = delete;
    ModuleLoader &operator=(const ModuleLoader &) = delete;

    const QString &path() const { return m_path; }

    template <typename Module>
    Module *module(const char *entryPoint, QString *error = nullptr)
    {
        if (!m_tried) {
            m_tried = true;
            m_library.setFileName(m_path);
            using Entry = Module *(*)();
            if (auto entry = reinterpret_cast<Entry>(m_library.resolve(entryPoint)))
                m_loaded = entry();
            if (!m_loaded)
                m_failure = m_library.errorString().isEmpty() ? m_path : m_library.errorString();
        }
        if (!m_loaded && error)
            *error = m_failure;
        return static_cast<Module *>(m_loaded);
    }

private:
    QString m_path;
    QLibrary m_library;
    bool m_tried = false;
    void *m_loaded = nullptr;
    QString m_failure;
};

} // namespace files
