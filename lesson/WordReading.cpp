// A word's page as a screen reader reads it: its text without the markup, the translation only when it shows.
#include "lesson/WordReading.h"

#include "dictionary/WordFormat.h"
#include "files/Codec.h"

#include <QStringList>
#include <QTextDocumentFragment>

namespace lesson {

namespace {

// The parts of the hidden-translation template around its translation.
struct HiddenParts {
    QString before; // up to the translation
    QString after;  // from the translation's end to the template's end
};

const HiddenParts &hiddenParts()
{
    static const HiddenParts parts = [] {
        const QString whole = QString::fromUtf8(dictionary::kHiddenTranslationUtf8.data(),
                                                qsizetype(dictionary::kHiddenTranslationUtf8.size()));
        const qsizetype at = whole.indexOf(QLatin1String("%t"));
        return HiddenParts{whole.left(at), whole.mid(at + 2)};
    }();
    return parts;
}

QString pageText(const Word &word)
{
    const files::TextEncoding enc = word.charset == "utf-8" ? files::TextEncoding::Utf8 : files::TextEncoding::Cp1251;
    return files::decode(std::string_view(word.html.constData(), size_t(word.html.size())), enc);
}

} // namespace

bool hidesTranslation(const Word &word) { return word.html.contains("id=\"nodistr\""); }

QString readableText(const Word &word, bool translationShown)
{
    QString html = pageText(word);
    bool hidden = false;
    // The template as the program wrote it: its translation kept only when it shows.
    const HiddenParts &parts = hiddenParts();
    if (const qsizetype from = html.indexOf(parts.before); from >= 0) {
        const qsizetype textFrom = from + parts.before.size();
        const qsizetype textTo = html.indexOf(parts.after, textFrom);
        if (textTo >= 0) {
            const QString translation = html.mid(textFrom, textTo - textFrom);
            hidden = !translationShown;
            html = html.left(from) + QLatin1String("<br>") + (hidden ? QString() : translation) +
                   QLatin1String("<br>") + html.mid(textTo + parts.after.size());
        }
    }
    QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
    text.remove(QChar::ObjectReplacementCharacter); // a picture has nothing to say
    text.replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString tidy = line.simplified();
        if (!tidy.isEmpty())
            lines << tidy;
    }
    if (hidden)
        lines << QStringLiteral("(перевод скрыт)");
    return lines.join(QStringLiteral(" — "));
}

} // namespace lesson
