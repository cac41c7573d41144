// A dictionary opened to be written out into a new file: its lines read, the file it goes to found not to be there yet.
#include "import/DictionaryToExport.h"

#include "files/FileReading.h"
#include "files/LocalPath.h"

#include <QFileInfo>
#include <cerrno>

namespace import {

files::Outcome<dictionary::OpenedDictionary> DictionaryToExport::open(const QString &dictionary, const QString &output,
                                                                      const QString &nothingToExport)
{
    files::Failure f;
    const files::Outcome<files::FileBytes> bytes = files::readFileBytes(files::localPath(dictionary));
    if (!bytes) {
        f = bytes.failure();
        f.path = files::localPath(dictionary);
        return f;
    }
    dictionary::OpenedDictionary opened;
    if (!dictionary::openDictionary(bytes->view(), opened)) {
        f.what = files::Failure::Step::Format;
        f.path = files::localPath(dictionary);
        f.text = nothingToExport;
        return f;
    }
    if (QFileInfo::exists(output) || QFileInfo(output).isSymLink()) {
        f.what = files::Failure::Step::Replace;
        f.path = files::localPath(output);
        f.errorNumber = EEXIST;
        return f;
    }
    return opened;
}

} // namespace import
