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
    const CsvGuess guess = CsvReader::guess(head);
    if ((guess.separator == ';' || guess.separator == ',') && guess.columns >= 2) {
        advice += QStringLiteral("\n\nПохоже, это таблица, где столбцы разделены знаком «%1». Из неё можно "
                                 "сделать словарь: сохраните таблицу в формате TSV (разделитель — табуляция) "
                                 "или выполните «zauchnik --import ФАЙЛ --output СЛОВАРЬ.html».")
                      .arg(QChar::fromLatin1(guess.separator));
    }
    return advice;
}

} // namespace import
