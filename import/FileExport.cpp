// A dictionary written out for other programs: its format told by the output's name, the file written whole or not at all.
#include "import/FileExport.h"

#include "files/AtomicWrite.h"
#include "files/LocalPath.h"
#include "import/CsvExport.h"
#include "import/DictionaryToExport.h"
#include "import/PackageReaders.h"

#include <QFileInfo>

namespace import {

namespace {

files::Failure failure(files::Failure::Step step, const QString &path, const QString &text)
{
    files::Failure f;
    f.what = step;
    f.path = files::localPath(path);
    f.text = text;
    return f;
}

} // namespace

bool FileExport::needsPackages(const QString &output) { return QFileInfo(output).suffix().toLower() == u"apkg"; }

files::Outcome<int> FileExport::exportFile(const QString &dictionary, const QString &output,
                                           const PackageReaders *packages, const QString &progress,
                                           const QString &packagesMissing)
{
    if (needsPackages(output)) {
        if (!packages)
            return failure(files::Failure::Step::Format, output,
                           QStringLiteral("модуль импорта не загружен (%1)").arg(packagesMissing));
        return packages->writeAnki(dictionary, output, progress);
    }
    if (QFileInfo(output).suffix().toLower() != u"csv")
        return failure(files::Failure::Step::Format, output,
                       QStringLiteral("такой формат не знаком; словарь можно выгрузить в CSV (.csv) "
                                      "и в пакет Anki (.apkg)"));
    const files::Outcome<dictionary::OpenedDictionary> opened =
        DictionaryToExport::open(dictionary, output, QStringLiteral("в нём нет ни одной строки словаря"));
    if (!opened)
        return opened.failure();
    if (files::Outcome<void> written =
            files::writeFileAtomic(files::localPath(output), CsvExport::text(opened->rows, opened->format.encoding));
        !written)
        return written.failure();
    return int(opened->rows.size());
}

} // namespace import
