// The words a person reads when a step on a file failed: the system's reasons and every message built on a Failure.
#pragma once
#include "files/Outcome.h"

#include <QString>

namespace files {

// The reason behind a system error number: our own Russian words for the
// common ones (no such file or folder, no permission, no space left, a
// read-only file system, a file too large, the network unreachable, a
// timeout), the system's own text for any other; empty for 0.
QString systemReason(int errorNumber);

// Why it failed, without the step: the system's reason, else the words that
// came with the failure, else ours for a failure that is its own reason (not
// a regular file, too large, read without an error number, a file another
// program keeps replacing); empty when nothing more is known.
QString reasonOf(const Failure &failure);

// The step that failed and, after a colon, the system's reason or the words
// that came with it: "в папке нельзя создать файл: нет такого файла или
// папки". A folder in the file's place needs no second word.
QString describe(const Failure &failure);

// The messages the windows show, each naming the file.
// A file not saved: its path, the step and the reason, and that the file on disk is as it was.
QString saveFailedText(const Failure &failure);
// A download that could not be fetched, or could not be put in its place;
// the reason on a line of its own when one is known.
QString downloadFailedText(const Failure &failure);
QString downloadNotSavedText(const Failure &failure);
// The older statistics file not read, so not taken into the progress file.
// For anything but a regular file in its place (NotAFile) the words of
// statisticsNotAFileText: the thing is not touched.
QString statisticsNotReadText(const Failure &failure);
QString statisticsNotAFileText(const Failure &failure);
// A file of another program's that could not be taken in: its path and what
// is wrong with it (for a file of the wrong format, only that).
QString importFailedText(const Failure &failure);
// A dictionary that could not be written out for another program.
QString exportFailedText(const Failure &failure);
// The user's folders of an installed program that could not be made ready.
QString foldersNotPreparedText(const Failure &failure);

} // namespace files
