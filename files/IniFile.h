// The settings store: our own reader and writer of the INI profile format.
#pragma once
#include <QString>
#include <cstdint>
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
//
// Text values keep every letter: what Windows-1251 cannot hold, and what the
// format itself would drop, is written as a decimal character reference
// (see encodeValue); any other value is written byte for byte.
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

    // False when the file could not be written (nothing is changed then).
    bool writeString(const QString &section, const QString &key, const QString &value) const;
    bool writeInteger(const QString &section, const QString &key, int32_t value) const;
    bool writeBoolean(const QString &section, const QString &key, bool value) const;

    // A text value as it is stored. Written as a reference "&#N;" (N the
    // decimal code point, one reference for a letter outside the BMP):
    //  - a letter Windows-1251 cannot hold;
    //  - a line break (CR, LF), which would end the line;
    //  - a blank (space, TAB) at either end, which the format trims;
    //  - the opening quote of a value wrapped in matching quotes, which the
    //    format takes off;
    //  - an "&" that starts a reference decodeValue would read as a letter,
    //    as "&#38;", so that text such as "a&#8364;.txt" stays as it is.
    // Everything else is the letter's Windows-1251 byte, so a value that
    // needs none of these is written exactly as the code page has it. A NUL
    // ends the value.
    static std::string encodeValue(const QString &value);
    // The stored bytes back to text: "&#N;" (1 to 7 digits) becomes its
    // letter when N is one that encodeValue writes so (9, 10, 13, 32, 34, 38,
    // 39, or a letter Windows-1251 cannot hold); any other text, other
    // references included, is read as Windows-1251 as it stands.
    static QString decodeValue(std::string_view stored);

    // Byte-level forms, for code that already holds Windows-1251 text.
    static bool lookup(std::string_view file, std::string_view section, std::string_view key, std::string &value);
    static std::string withValue(std::string_view file, std::string_view section, std::string_view key, std::string_view value);

private:
    // What the file system says of the file, to see whether it changed.
    struct Stamp {
        bool exists = false;
        uint64_t device = 0, inode = 0;
        int64_t size = 0, modifiedNs = 0, changedNs = 0;
        bool operator==(const Stamp &o) const;
    };
    static Stamp stampOf(const std::string &path);
    // The file's bytes, read again when its stamp changed; readable: false
    // when it exists but could not be read.
    const std::string &contents(bool *readable = nullptr) const;

    QString m_path;
    struct Cache {
        bool trusted = false; // the bytes stand for the file as long as its stamp does
        bool readable = false;
        Stamp stamp;
        std::string bytes;
    };
    mutable Cache m_cache;
};

} // namespace files
