// Writing a whole file so that the old or the new one is whole at any moment.
#pragma once
#include "files/Outcome.h"

#include <string>
#include <string_view>

namespace files {

// Writes a whole file safely: into a new file in the same folder, flushed to
// disk and renamed over the target, so the old or the new file is whole at
// any moment. The new file has no name until it is whole (where the file
// system allows), so a writer that dies leaves nothing behind. For a shared
// file, a symbolic link is followed to the file it finally leads to (a link
// to nothing: the path it names), which is written in its own folder; the
// link stays. A private file is never written through a link: a link in its
// place is replaced by the file, and what it led to stays as it was. The
// file keeps its permissions; a new one gets rw-r--r-- when it is shared (a
// dictionary the user keeps), rw------- when it is private (the program's
// own files), and a private file that anybody may write is narrowed to
// rw-------. The new file is made under a name nobody else holds: a link
// found there is never followed.
//
// A failure names the path given and the step that failed: PathIsFolder,
// ReadOnly, CreateTemporary, Write or Replace, always with the system's
// error number (links that go round in a circle fail at Replace with ELOOP).
enum class Privacy { Shared, Private };
Outcome<void> writeFileAtomic(const std::string &path, std::string_view data, Privacy privacy = Privacy::Shared);

} // namespace files
