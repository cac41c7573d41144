// Conversion between the program's 8-bit Windows-1251 text and Unicode, through the library codec.
#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace files {

enum class TextEncoding { Cp1251, Utf8 };

// Windows-1251 bytes to Unicode, byte for byte.
QString fromCp1251(std::string_view bytes);
// Unicode to Windows-1251. A letter the code page cannot hold becomes '?'
// and *lossless (when given) is set to false.
std::string toCp1251(const QString &text, bool *lossless = nullptr);
// Unicode to Windows-1251 where a letter the code page cannot hold is written
// as an HTML numeric character reference (&#NNNN;), so nothing is lost in an
// HTML fragment.
std::string toCp1251Html(const QString &text);

// Bytes in the given encoding to Unicode and back.
QString decode(std::string_view bytes, TextEncoding enc);
std::string encodeHtml(const QString &text, TextEncoding enc);

// True when the bytes are valid UTF-8.
bool isValidUtf8(std::string_view bytes);

} // namespace files
