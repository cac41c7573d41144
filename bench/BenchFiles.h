// Generated dictionaries for the benchmarks, made once per run in a temporary folder.
#pragma once
#include <string>

namespace bench {

// A Windows-1251 dictionary of about `bytes` bytes: a mask line, then word
// lines of varied length, every tenth one marked. Its path is printed to
// stderr so it can be compared with other tools on the same file.
const std::string &dictionaryFile(size_t bytes);
// A dictionary with exactly `lines` word lines.
const std::string &dictionaryWithLines(size_t lines);
// A dictionary of `lines` word lines whose third line's translation is a
// picture written into the text, `longBytes` bytes long (none when 0).
const std::string &dictionaryWithLongLine(size_t lines, size_t longBytes);
size_t fileSize(const std::string &path);

} // namespace bench
