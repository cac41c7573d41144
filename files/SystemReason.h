// Why a file or network step failed, in Russian words for the common reasons.
#pragma once
#include <QString>

namespace files {

// The reason behind a system error number: our own Russian words for the
// common ones (no such file or folder, no permission, no space left, a
// read-only file system, a file too large, the network unreachable, a
// timeout), the system's own text for any other; empty for 0.
QString systemReason(int errorNumber);

} // namespace files
