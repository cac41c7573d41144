// A folder of its own beside a file, where a download is written, and the placing of the finished download over that file.
#pragma once
#include "files/Outcome.h"

#include <memory>
#include <string>

namespace files {

// The download is written straight to disk, piece by piece, into a hidden
// folder beside the file it is to become (".zauch-dl-<pid>-XXXXXX", on the
// same disk, so the finished file is renamed into place and never copied).
// Until place() the file keeps its old content; the folder goes with this
// object, with whatever a broken or cancelled download left in it. A folder
// left by a program that was killed goes with the next download into the
// same folder.
class DownloadLanding {
public:
    // A failure names the target: PathIsFolder (it is a folder), ReadOnly
    // (it may not be written), or MakeFolder (nothing can be made beside it),
    // with the system's error number.
    static Outcome<std::unique_ptr<DownloadLanding>> beside(const std::string &target);
    ~DownloadLanding();
    DownloadLanding(const DownloadLanding &) = delete;
    DownloadLanding &operator=(const DownloadLanding &) = delete;

    const std::string &folder() const { return m_folder; }
    const std::string &target() const { return m_target; }

    // The one file in the folder (whatever name it was given) is flushed to
    // disk, given the old file's permissions (a new one rw-r--r--) and
    // renamed over the target; the rename is flushed too. A failure names
    // the target: Open (no file arrived), Write (it cannot be flushed) or
    // Replace, and leaves the old file as it was.
    Outcome<void> place();
    // Removes the folder and what is in it now (it goes with this object anyway).
    void clear();

private:
    DownloadLanding(std::string folder, std::string target) : m_folder(std::move(folder)), m_target(std::move(target))
    {}

    std::string m_folder, m_target;
};

} // namespace files
