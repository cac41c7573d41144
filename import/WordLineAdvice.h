// What to tell a user whose file holds no dictionary line: how a line looks, and whether the file looks like a spreadsheet's table.
#pragma once
#include <QString>
#include <string_view>

namespace import {

class WordLineAdvice {
public:
    // How many bytes of a file's start are looked at.
    static constexpr size_t kLookedAt = 64 * 1024;

    // A paragraph to follow the message that the file has no words: a line
    // is a word, a TAB and a translation; and, when the file's start splits
    // evenly at ";" or "," into two columns or more, that it looks like a
    // table, with how to make it a dictionary. `head`: the file's first
    // bytes (kLookedAt is enough).
    static QString forFile(std::string_view head);
    // Whether the file's start splits evenly at ";" or "," into two columns
    // or more: a table the import can make a dictionary of.
    static bool looksLikeTable(std::string_view head);
};

} // namespace import
