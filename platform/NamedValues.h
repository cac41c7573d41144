// The program-wide registry of named values (dct_count, dct_rest).
#pragma once
#include <QString>

namespace platform {

// Names are looked up after Latin capitals A-Z are lowered. A value is created
// empty on first use and lives until the program ends; one that was never
// written reads as an empty text.
class NamedValues {
public:
    static void setInt(const QString &name, long long value);
    static void setText(const QString &name, const QString &value);
    static QString text(const QString &name);
    static void clearAll(); // for tests
};

} // namespace platform
