// The settings store: our own reader and writer of the INI profile format.
#pragma once
#include "files/Outcome.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace files {

// One INI file. Every read asks the file system whether the file changed
// since it was last read (its size, times and inode) and reads it again only
// then, so a value edited by hand counts at the next read, and a lesson's
// reads cost no file reading. A file changed within the last seconds is read
// every time: its times may not yet tell one change from the next. Every write reads the file, puts the value in
// and writes the whole file. The file is Windows-1251 text with CR LF line ends;
// section and key names compare without regard to case (Latin and Cyrillic).
// A write goes through a temporary file that is renamed over the old one.
// The file is the program's own: a new one can be read and written by its
// user alone, and it is never written through a symbolic link (see
// Privacy::Private).
//
// Text values keep every letter: what Windows-1251 cannot hold, and what the
// format itself would drop, is written as a decimal character reference
// (see encodeIniValue); any other value is written byte for byte.
class IniFile {
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}
    const QString &path() const { return m_path; }

    // The stored text (at most 2047 characters, references read back as
    // their letters), or def when the key is missing.
    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    // The profile rule: leading blanks skipped, optional sign, leading decimal
    // digits; def when the key is missing or its value is empty.
    int32_t readInteger(const QString &section, const QString &key, int32_t def) const;
    bool readBoolean(const QString &section, const QString &key, bool def) const;

    // The logic elements' convention: readString with an empty default,
    // converted by the integer rule (no blanks skipped; no digits gives 0).
    int32_t readNumber(const QString &section, const QString &key) const;

    // The stored bytes of a key as they stand (at most 2047); false when the key is missing.
    bool readStored(const QString &section, const QString &key, std::string &value) const;

    // A failure when the file could not be written (nothing is changed
    // then): the atomic write's, or the read's of a file that is there but
    // cannot be read, which is left alone rather than replaced by one
    // holding a single key.
    Outcome<void> writeString(const QString &section, const QString &key, const QString &value) const;
    Outcome<void> writeInteger(const QString &section, const QString &key, int32_t value) const;
    Outcome<void> writeBoolean(const QString &section, const QString &key, bool value) const;

    // Byte-level forms, for code that already holds Windows-1251 text.
    static bool lookup(std::string_view file, std::string_view section, std::string_view key, std::string &value);
    static std::string withValue(std::string_view file, std::string_view section, std::string_view key,
                                 std::string_view value);

private:
    // What the file system says of the file, to see whether it changed.
    struct Stamp {
        bool exists = false;
        uint64_t device = 0, inode = 0;
        int64_t size = 0, modifiedNs = 0, changedNs = 0;
        bool operator==(const Stamp &o) const;
    };
    static Stamp stampOf(const std::string &path);
    // The file's bytes, read again when its stamp changed; empty when it
    // could not be read (m_cache.unreadable then says why).
    const std::string &contents() const;

    QString m_path;
    struct Cache {
        bool trusted = false; // the bytes stand for the file as long as its stamp does
        std::optional<Failure> unreadable;
        Stamp stamp;
        std::string bytes;
    };
    mutable Cache m_cache;
};

} // namespace files
