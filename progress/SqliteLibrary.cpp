// The SQLite library, loaded while a progress file is open and let go with the last one, so that a program waiting between words does not keep it in memory.
#include "progress/SqliteLibrary.h"

#include <dlfcn.h>
#include <mutex>

namespace progress {

namespace {

// The library's soname, as libsqlite3-0 installs it.
constexpr char kSoname[] = "libsqlite3.so.0";

std::mutex g_lock;
int g_holders = 0;
void *g_handle = nullptr;
Sqlite g_api;

template <typename Fn>
bool take(Fn &fn, const char *name)
{
    fn = reinterpret_cast<Fn>(dlsym(g_handle, name));
    return fn != nullptr;
}

// Opens the library and finds every function; an empty string when all went well.
QString load()
{
    g_handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!g_handle)
        return QStringLiteral("библиотека SQLite (%1) не загружена: %2")
            .arg(QLatin1String(kSoname), QString::fromLocal8Bit(dlerror()));
    Sqlite &a = g_api;
    const bool all = take(a.open_v2, "sqlite3_open_v2") && take(a.close_v2, "sqlite3_close_v2") &&
                     take(a.busy_timeout, "sqlite3_busy_timeout") && take(a.exec, "sqlite3_exec") &&
                     take(a.free, "sqlite3_free") && take(a.prepare_v2, "sqlite3_prepare_v2") &&
                     take(a.finalize, "sqlite3_finalize") && take(a.reset, "sqlite3_reset") &&
                     take(a.step, "sqlite3_step") && take(a.bind_int, "sqlite3_bind_int") &&
                     take(a.bind_int64, "sqlite3_bind_int64") && take(a.bind_double, "sqlite3_bind_double") &&
                     take(a.bind_text, "sqlite3_bind_text") && take(a.bind_null, "sqlite3_bind_null") &&
                     take(a.column_int64, "sqlite3_column_int64") &&
                     take(a.column_double, "sqlite3_column_double") &&
                     take(a.column_type, "sqlite3_column_type") && take(a.column_text, "sqlite3_column_text") &&
                     take(a.column_bytes, "sqlite3_column_bytes") && take(a.errmsg, "sqlite3_errmsg") &&
                     take(a.errstr, "sqlite3_errstr") && take(a.extended_errcode, "sqlite3_extended_errcode");
    if (all)
        return {};
    dlclose(g_handle);
    g_handle = nullptr;
    g_api = {};
    return QStringLiteral("библиотека SQLite (%1) слишком старая").arg(QLatin1String(kSoname));
}

} // namespace

SqliteLibrary::SqliteLibrary()
{
    const std::lock_guard hold(g_lock);
    if (!g_handle)
        m_error = load();
    if (!g_handle)
        return;
    ++g_holders;
    m_holds = true;
}

SqliteLibrary::~SqliteLibrary()
{
    if (!m_holds)
        return;
    const std::lock_guard hold(g_lock);
    if (--g_holders == 0) {
        dlclose(g_handle);
        g_handle = nullptr;
        g_api = {};
    }
}

const Sqlite &SqliteLibrary::api() { return g_api; }

bool SqliteLibrary::isLoaded()
{
    const std::lock_guard hold(g_lock);
    return g_handle != nullptr;
}

} // namespace progress
