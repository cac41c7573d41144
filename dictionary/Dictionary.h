// Loading a dictionary file into its word lines and display mask.
#pragma once
#include "files/Codec.h"
#include "files/FileReading.h"

#include <memory>

#include <string>
#include <string_view>
#include <vector>

namespace dictionary {

enum class LoadStatus {
    Ok,
    NotFound, // no file at the path, or a folder
    NoWords,  // no TAB line left once the mask line is taken off
};

struct Dictionary {
    // The file's bytes; lines point into them, so a dictionary of any size is
    // one buffer and one small entry per line.
    std::shared_ptr<const char[]> storage;
    // Word lines in file order, each exactly as in the file ("*", TABs and all).
    std::vector<std::string_view> lines;
    // The display mask, without its braces; empty when there is none.
    std::string mask;
    // What the bytes of lines and mask are: Windows-1251, or UTF-8 for a
    // file that is valid UTF-8 and has a byte-order mark or a multi-byte letter.
    files::TextEncoding encoding = files::TextEncoding::Cp1251;

    // The lines as strings of their own.
    std::vector<std::string> lineStrings() const { return {lines.begin(), lines.end()}; }
};

inline const char *const kMsgNotFound = "Указанный словарь не найден!";
inline const char *const kMsgNoWords = "Выбранный словарь не содержит слов или формат словаря неверный.";
inline const char *const kTitleDictError = "Ошибка словаря";

files::TextEncoding detectEncoding(std::string_view bytes);

// Applies the dictionary rules to a file's bytes (a copy of them is kept).
void parseDictionary(std::string_view bytes, Dictionary &out);
// The same without a copy: the lines point into `bytes`, which must outlive
// the result (for callers that copy the lines out at once).
void parseDictionaryInPlace(std::string_view bytes, Dictionary &out);
// The same, keeping the buffer itself.
void parseDictionary(files::FileBytes &&bytes, Dictionary &out);

// Loads the file at path (a local 8-bit path). A file that is there but
// cannot be read is taken as empty, so it gives NoWords.
LoadStatus loadDictionary(const std::string &path, Dictionary &out);

} // namespace dictionary
