// The package readers and writers the program loads for an import or an export (zauchnik-import.so): Anki's and Mnemosyne's packages.
#include "import/PackageReaders.h"

#include "import/FormatFailure.h"

namespace import {

namespace {

class ArchiveReaders : public PackageReaders {
public:
    files::Outcome<NoteTable> readAnki(const QString &) const override
    {
        return formatFailure(QStringLiteral("пакеты Anki пока не читаются"));
    }
    files::Outcome<NoteTable> readMnemosyne(const QString &) const override
    {
        return formatFailure(QStringLiteral("карточки Mnemosyne пока не читаются"));
    }
    files::Outcome<int> writeAnki(const QString &, const QString &, const QString &) const override
    {
        return formatFailure(QStringLiteral("пакеты Anki пока не пишутся"));
    }
};

} // namespace

} // namespace import

extern "C" __attribute__((visibility("default"))) import::PackageReaders *zauchnikImportModule()
{
    static import::ArchiveReaders readers;
    return &readers;
}
