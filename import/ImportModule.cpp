// The package readers and writers the program loads for an import or an export (zauchnik-import.so): Anki's and Mnemosyne's packages.
#include "import/PackageReaders.h"

#include "import/AnkiExport.h"
#include "import/AnkiPackage.h"
#include "import/MnemosyneCards.h"
#include "progress/ProgressStore.h"

#include <QFileInfo>

namespace import {

namespace {

class ArchiveReaders : public PackageReaders {
public:
    files::Outcome<NoteTable> readAnki(const QString &path) const override { return AnkiPackage::read(path); }
    files::Outcome<NoteTable> readMnemosyne(const QString &path) const override { return MnemosyneCards::read(path); }
    files::Outcome<int> writeAnki(const QString &dictionary, const QString &output,
                                  const QString &progress) const override
    {
        AnkiExport::Options options;
        // The words' review state goes along where there is any; a progress
        // file that cannot be read leaves every card new.
        if (!progress.isEmpty() && QFileInfo::exists(progress)) {
            const progress::ProgressStore store(progress, progress::ProgressStore::Access::ReadOnly);
            const QString key = QFileInfo(dictionary).absoluteFilePath();
            if (store.isOpen()) {
                options.progress = store.words(key);
                options.answers = store.answers(key);
            }
        }
        return AnkiExport::write(dictionary, output, options);
    }
};

} // namespace

} // namespace import

extern "C" __attribute__((visibility("default"))) import::PackageReaders *zauchnikImportModule()
{
    static import::ArchiveReaders readers;
    return &readers;
}
