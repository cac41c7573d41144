// Qt's Russian translations of its own texts, installed into the running application.
#include "desktop/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace desktop {

void installRussianTranslations()
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qtbase: dialogs and message boxes; qtwebengine: the web views' menus.
    for (const char *catalog : {"qtbase", "qtwebengine"}) {
        auto *t = new QTranslator(QCoreApplication::instance());
        if (t->load(russian, QString::fromLatin1(catalog), QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(t);
        else
            delete t;
    }
}

} // namespace desktop
