// What to tell a user whose file holds no dictionary line: how a line looks, and whether the file looks like a spreadsheet's table.
#include "import/WordLineAdvice.h"

#include "import/CsvReader.h"

namespace import {

QString WordLineAdvice::forFile(std::string_view head)
{
    head = head.substr(0, kLookedAt);
    QString advice = QStringLiteral("Каждая строка словаря — слово, знак табуляции (клавиша Tab) и перевод, "
                                    "например «Haus<Tab>дом». Текстовый редактор может заменять табуляцию "
                                    "пробелами: такие строки словом не считаются.");
    if (looksLikeTable(head)) {
        advice += QStringLiteral("\n\nПохоже, это таблица, где столбцы разделены знаком «%1». Из неё можно "
                                 "сделать словарь импортом: в редакторе — «Открыть ▸ Импорт из другой программы…», "
                                 "в командной строке — «zauchnik --import ФАЙЛ --output СЛОВАРЬ.html».")
                      .arg(QChar::fromLatin1(CsvReader::guess(head.substr(0, kLookedAt)).separator));
    }
    return advice;
}

bool WordLineAdvice::looksLikeTable(std::string_view head)
{
    const CsvGuess guess = CsvReader::guess(head.substr(0, kLookedAt));
    return (guess.separator == ';' || guess.separator == ',') && guess.columns >= 2;
}

} // namespace import
