// The settings store: our own reader and writer of the INI profile format.
#pragma once
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// One INI file. Every call opens the file, does one thing and closes it;
// nothing is cached. The file is Windows-1251 text with CR LF line ends;
// section and key names compare without regard to case (Latin and Cyrillic).
// A write goes through a temporary file that is renamed over the old one.
class IniFile {
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}
    const QString &path() const { return m_path; }

    // The stored text (at most 2047 characters), or def when the key is missing.
    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    // The profile rule: leading blanks skipped, optional sign, leading decimal
    // digits; def when the key is missing or its value is empty.
    int32_t readInteger(const QString &section, const QString &key, int32_t def) const;
    bool readBoolean(const QString &section, const QString &key, bool def) const;

    // The logic elements' convention: readString with an empty default,
    // converted by the integer rule (no blanks skipped; no digits gives 0).
    int32_t readNumber(const QString &section, const QString &key) const;

    // False when the file could not be written (nothing is changed then).
    bool writeString(const QString &section, const QString &key, const QString &value) const;
    bool writeInteger(const QString &section, const QString &key, int32_t value) const;
    bool writeBoolean(const QString &section, const QString &key, bool value) const;

    // Byte-level forms, for code that already holds Windows-1251 text.
    static bool lookup(std::string_view file, std::string_view section, std::string_view key, std::string &value);
    static std::string withValue(std::string_view file, std::string_view section, std::string_view key, std::string_view value);

private:
    QString m_path;
};

// The folder of the executable, with a trailing "/". Tests point it elsewhere.
QString appDir();
void setAppDir(const QString &dir);
// "Настройки.ini" in ProgramFolders::settingsFolder(): beside the executable
// when that folder can be written, else in the user's configuration folder.
QString settingsPath();
IniFile settings();

} // namespace platform
