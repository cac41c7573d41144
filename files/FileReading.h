// Reading whole files: into a string, or into one large buffer for a dictionary; whether a file is there.
#pragma once
#include "files/Outcome.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace files {

// A whole file's bytes. Only regular files are read: anything else fails at
// NotAFile, and a file that cannot be opened or read at Open or Read with
// the system's error number.
Outcome<std::string> readFile(const std::string &path);

// A whole file's bytes in one buffer that is not cleared before reading
// (for large files read once and parsed).
struct FileBytes {
    std::shared_ptr<char[]> data;
    size_t size = 0;
    std::string_view view() const { return {data.get(), size}; }
};
// The same into such a buffer: a large one comes straight from the kernel,
// in large pages where the system offers them, with its pages in place.
Outcome<FileBytes> readFileBytes(const std::string &path);

// True only for an existing file (false for a missing path or a folder).
bool fileExists(const std::string &path);

// Asks for large pages behind a big block that is not yet touched (a vector
// just reserved): a page fault per 2 MiB in place of one per 4 KiB as it fills.
void preferLargePages(const void *data, size_t bytes);

} // namespace files
