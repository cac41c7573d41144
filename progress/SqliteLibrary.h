// The SQLite library, loaded while a progress file is open and let go with the last one, so that a program waiting between words does not keep it in memory.
#pragma once
#include <QString>
#include <sqlite3.h>

namespace progress {

// The SQLite functions the progress file is read and written with.
struct Sqlite {
    decltype(&::sqlite3_open_v2) open_v2 = nullptr;
    decltype(&::sqlite3_close_v2) close_v2 = nullptr;
    decltype(&::sqlite3_busy_timeout) busy_timeout = nullptr;
    decltype(&::sqlite3_exec) exec = nullptr;
    decltype(&::sqlite3_free) free = nullptr;
    decltype(&::sqlite3_prepare_v2) prepare_v2 = nullptr;
    decltype(&::sqlite3_finalize) finalize = nullptr;
    decltype(&::sqlite3_reset) reset = nullptr;
    decltype(&::sqlite3_step) step = nullptr;
    decltype(&::sqlite3_bind_int) bind_int = nullptr;
    decltype(&::sqlite3_bind_int64) bind_int64 = nullptr;
    decltype(&::sqlite3_bind_double) bind_double = nullptr;
    decltype(&::sqlite3_bind_text) bind_text = nullptr;
    decltype(&::sqlite3_bind_null) bind_null = nullptr;
    decltype(&::sqlite3_column_int64) column_int64 = nullptr;
    decltype(&::sqlite3_column_double) column_double = nullptr;
    decltype(&::sqlite3_column_type) column_type = nullptr;
    decltype(&::sqlite3_column_text) column_text = nullptr;
    decltype(&::sqlite3_column_bytes) column_bytes = nullptr;
    decltype(&::sqlite3_errmsg) errmsg = nullptr;
    decltype(&::sqlite3_errstr) errstr = nullptr;
    decltype(&::sqlite3_extended_errcode) extended_errcode = nullptr;
};

// Holds the library for as long as it lives: the first holder loads it,
// the last one to go unloads it. Connections must be closed before their
// holder goes.
class SqliteLibrary {
public:
    SqliteLibrary();
    ~SqliteLibrary();
    SqliteLibrary(const SqliteLibrary &) = delete;
    SqliteLibrary &operator=(const SqliteLibrary &) = delete;

    // Whether this holder has the library; when not, error() says why, in Russian.
    bool ok() const { return m_holds; }
    const QString &error() const { return m_error; }

    // The functions, for as long as some holder has the library.
    static const Sqlite &api();

    // Whether some holder has it loaded now.
    static bool isLoaded();

private:
    bool m_holds = false;
    QString m_error;
};

} // namespace progress
