// Splitting 8-bit text into lines and joining it back, with the program's line rules.
#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits text into lines: CR LF or a lone CR ends a line, a lone LF stays
// inside its line, a NUL byte ends the text, and a final line break gives no
// extra empty line. Each line is passed to sink(std::string_view).
template <class Sink>
void forEachLine(std::string_view text, Sink &&sink);

std::vector<std::string> splitLines(std::string_view text);
// Every line followed by CR LF, the last one too.
std::string joinLines(const std::vector<std::string> &lines);

// Reads a whole file. Returns false when it cannot be opened or read
// (the content is then empty). Only regular files are read.
bool readFile(const std::string &path, std::string &out);

// A whole file's bytes in one buffer that is not cleared before reading
// (for large files read once and parsed).
struct FileBytes {
    std::shared_ptr<char[]> data;
    size_t size = 0;
    std::string_view view() const { return {data.get(), size}; }
};
bool readFile(const std::string &path, FileBytes &out);
// Why a whole-file write failed: the step that failed and the system's
// error number (errno) it gave.
struct WriteError {
    enum class Step {
        None,            // nothing failed
        PathIsFolder,    // the path names a folder
        ReadOnly,        // the file exists and may not be written
        CreateTemporary, // no new file can be made in the folder
        Write,           // writing, flushing or closing the new file
        Replace,         // the new file cannot take the old one's place
    };
    Step step = Step::None;
    int errorNumber = 0;
};

// Writes a whole file safely: into a new file in the same folder, flushed to
// disk and renamed over the target, so the old or the new file is whole at
// any moment. The new file has no name until it is whole (where the file
// system allows), so a writer that dies leaves nothing behind. A symbolic
// link is followed to the file it finally leads to (a link to nothing: the
// path it names), which is written in its own folder; the link stays. The
// file keeps its permissions (a new one gets rw-r--r--). On failure *error
// (when given) says why; links that go round in a circle fail at Replace
// with ELOOP.
bool writeFileAtomic(const std::string &path, std::string_view data, WriteError *error = nullptr);

// True only for an existing file (false for a missing path or a folder).
bool fileExists(const std::string &path);

// Asks for large pages behind a big block that is not yet touched (a vector
// just reserved): a page fault per 2 MiB in place of one per 4 KiB as it fills.
void preferLargePages(const void *data, size_t bytes);

template <class Sink>
void forEachLine(std::string_view text, Sink &&sink)
{
    if (text.empty())
        return;
    if (const void *nul = memchr(text.data(), '\0', text.size()))
        text = text.substr(0, size_t(static_cast<const char *>(nul) - text.data()));
    size_t pos = 0;
    const size_t n = text.size();
    while (pos < n) {
        const void *cr = memchr(text.data() + pos, '\r', n - pos);
        if (!cr) {
            sink(text.substr(pos));
            return;
        }
        size_t end = size_t(static_cast<const char *>(cr) - text.data());
        sink(text.substr(pos, end - pos));
        pos = end + 1;
        if (pos < n && text[pos] == '\n')
            ++pos;
    }
}

} // namespace platform
