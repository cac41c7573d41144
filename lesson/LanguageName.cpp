// The name of a language in Russian, as the speech menus show it: "немецкий", "Немецкий".
#include "lesson/LanguageName.h"

#include <unicode/uloc.h>

namespace lesson {

namespace {

// The name ICU gives, or empty when it has none: ICU then answers with the
// code itself, lowercased.
QString russianName(const QString &code)
{
    const QByteArray id = code.toLatin1();
    QString name(32, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = uloc_getDisplayLanguage(id.constData(), "ru", reinterpret_cast<UChar *>(name.data()),
                                             int32_t(name.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        name.resize(length);
        status = U_ZERO_ERROR;
        length = uloc_getDisplayLanguage(id.constData(), "ru", reinterpret_cast<UChar *>(name.data()),
                                         int32_t(name.size()), &status);
    }
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || length <= 0)
        return {};
    name.truncate(length);
    return name.compare(code, Qt::CaseInsensitive) == 0 ? QString() : name;
}

} // namespace

QString languageName(const QLocale &locale)
{
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return {};
    const QString code = QLocale::languageToCode(locale.language());
    const QString name = russianName(code);
    return name.isEmpty() ? code : name;
}

QString languageNameCapitalized(const QLocale &locale)
{
    QString name = languageName(locale);
    // Russian names start with a letter of the basic plane.
    if (!name.isEmpty() && name != QLocale::languageToCode(locale.language()))
        name[0] = name[0].toUpper();
    return name;
}

} // namespace lesson
