// A new dictionary made of imported notes: one marked line a note, laid out by a mask as the shipped dictionaries are.
#include "import/ImportedDictionary.h"

#include "dictionary/DictionaryRows.h"
#include "import/MediaReferences.h"

#include <optional>

namespace import {

namespace {

QString plainAsHtml(QString text)
{
    text = text.toHtmlEscaped();
    text.remove(u'\r');
    text.replace(u'\n', QStringLiteral("<br>"));
    return text;
}

std::string cell(const QString &field, bool html)
{
    QString text = field;
    if (html)
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    else
        text = plainAsHtml(text);
    return dictionary::typedText(text.trimmed(), files::TextEncoding::Cp1251);
}

} // namespace

const char *ImportedDictionary::mask()
{
    return "<p style=\"margin:6px 0 2px;text-align:center;font:bold 20px sans-serif;color:#1f4e99\">%w</p>\t"
           "<p style=\"margin:2px 0;text-align:center;font:16px sans-serif;color:#333\">%t</p>";
}

ImportedDictionary::ImportedDictionary(const NoteTable &table, FieldChoice choice, const QString &title,
                                       const QString &mediaFolder)
{
    std::optional<MediaReferences> media;
    if (table.media && table.html)
        media.emplace(table.media->names(), mediaFolder);
    const std::string name = dictionary::typedText(title.toHtmlEscaped(), files::TextEncoding::Cp1251);
    std::string &out = m_bytes;
    out += "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n";
    out += "<title>" + name + "</title><style>body { white-space: pre-line; font-family: sans-serif }</style>"
           "</head><body>\r\n";
    out += "<h3>" + name + "</h3>\r\n";
    out += dictionary::typedText(QStringLiteral("<p>Словарь программы Заучник: выберите его кнопкой &laquo;...&raquo; "
                                                "и нажмите &laquo;Запуск&raquo;.</p>"),
                                 files::TextEncoding::Cp1251);
    out += "\r\n";
    out += dictionary::typedText(QStringLiteral("<!-- Маска: так Заучник показывает каждое слово, отмеченное "
                                                "звёздочкой. -->"),
                                 files::TextEncoding::Cp1251);
    out += "\r\n<!--\r\n{";
    out += mask();
    out += "}\r\n-->\r\n";
    for (const Note &note : table.notes) {
        QString word = note.fields.value(choice.word);
        QString translation = note.fields.value(choice.translation);
        if (media) {
            word = media->rewrite(word, MediaReferences::Sound::Autoplay);
            translation = media->rewrite(translation, MediaReferences::Sound::Controls);
        }
        dictionary::Row row{true, cell(word, table.html), cell(translation, table.html)};
        if (row.word.empty()) {
            ++m_skipped;
            continue;
        }
        dictionary::appendLine(out, row, files::TextEncoding::Cp1251);
        out += "\r\n";
        ++m_lines;
    }
    out += "</body></html>\r\n";
}

} // namespace import
