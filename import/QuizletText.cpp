// Quizlet's copied export as notes: terms and definitions between the separators the user chose in Quizlet.
#include "import/QuizletText.h"

#include "import/FormatFailure.h"

#include "files/Codec.h"

namespace import {

namespace {

QString shownSeparator(const QString &s)
{
    if (s == u"\t")
        return QStringLiteral("табуляция");
    if (s == u"\n")
        return QStringLiteral("новая строка");
    return QStringLiteral("«%1»").arg(s);
}

} // namespace

files::Outcome<NoteTable> QuizletText::read(std::string_view bytes, const Separators &separators)
{
    if (separators.term.isEmpty() || separators.row.isEmpty())
        return formatFailure(QStringLiteral("не задан разделитель между термином и определением или между строками"));
    if (separators.term == separators.row)
        return formatFailure(QStringLiteral("разделители между термином и определением и между строками одинаковы"));
    const files::TextEncoding enc =
        files::isValidUtf8(bytes) ? files::TextEncoding::Utf8 : files::TextEncoding::Cp1251;
    QString text = files::decode(bytes, enc);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    NoteTable table;
    table.fieldNames = {QStringLiteral("Термин"), QStringLiteral("Определение")};
    const QStringList rows = text.split(separators.row);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString &row = rows[i];
        if (row.trimmed().isEmpty())
            continue;
        const qsizetype at = row.indexOf(separators.term);
        if (at < 0)
            return formatFailure(QStringLiteral("в записи %1 нет разделителя между термином и определением (%2)")
                                     .arg(i + 1)
                                     .arg(shownSeparator(separators.term)));
        table.notes.push_back({{row.left(at).trimmed(), row.mid(at + separators.term.size()).trimmed()}, {}, {}});
    }
    if (table.notes.empty())
        return formatFailure(QStringLiteral("в тексте нет ни одной записи"));
    return table;
}

} // namespace import
