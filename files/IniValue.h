// How a text value is stored in an INI file: what the format or the code page would lose, as references.
#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace files {

// A text value as it is stored. Written as a reference "&#N;" (N the
// decimal code point, one reference for a letter outside the BMP):
//  - a letter Windows-1251 cannot hold;
//  - a line break (CR, LF), which would end the line;
//  - a blank (space, TAB) at either end, which the format trims;
//  - the opening quote of a value wrapped in matching quotes, which the
//    format takes off;
//  - an "&" that starts a reference decodeIniValue would read as a letter,
//    as "&#38;", so that text such as "a&#8364;.txt" stays as it is.
// Everything else is the letter's Windows-1251 byte, so a value that
// needs none of these is written exactly as the code page has it. A NUL
// ends the value.
std::string encodeIniValue(const QString &value);

// The stored bytes back to text: "&#N;" (1 to 7 digits) becomes its
// letter when N is one that encodeIniValue writes so (9, 10, 13, 32, 34, 38,
// 39, or a letter Windows-1251 cannot hold); any other text, other
// references included, is read as Windows-1251 as it stands.
QString decodeIniValue(std::string_view stored);

} // namespace files
