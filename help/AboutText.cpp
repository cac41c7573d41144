// The text of the about box: the program, its version, the site and the developers' address.
#include "help/AboutText.h"

#include "help/DeveloperSite.h"

namespace {
// The stored text; %1 is the site's address, %2 the e-mail.
const char16_t kAbout[] = u"Программа: Заучник\r\n"
                          u"Версия: 1.2.1\r\n"
                          u"Лицензия: бесплатная\r\n"
                          u"Система: Linux\r\n"
                          u"Интерфейс: русский\r\n"
                          u"Словари: текст и HTML\r\n"
                          u"Реклама при закрытии: иногда\r\n"
                          u"\r\n"
                          u"Сайт разработчиков: %1\r\n"
                          u"Страница программы: %1/zauch.html\r\n"
                          u"Электронная почта: %2";
} // namespace

QString aboutText(const help::DeveloperSite &site)
{
    return QString::fromUtf16(kAbout).arg(site.address(), help::DeveloperSite::email());
}
