// What names a word in the progress database: the word's own text as a reader sees it, and which repeat of it in its dictionary.
#include "progress/WordIdentity.h"

#include <iterator>

namespace progress {

namespace {

// A character reference's letter, or a null character when it names none.
char32_t entity(QStringView name)
{
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X') ? name.mid(2).toUInt(&ok, 16)
                                                                                    : name.mid(1).toUInt(&ok, 10);
        return ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF) ? code : 0;
    }
    // The Latin-1 letters' names, U+00A0 to U+00FF in their order.
    static const char16_t *const kLatin1[] = {
        u"nbsp",   u"iexcl",  u"cent",   u"pound",  u"curren", u"yen",    u"brvbar", u"sect",   u"uml",    u"copy",
        u"ordf",   u"laquo",  u"not",    u"shy",    u"reg",    u"macr",   u"deg",    u"plusmn", u"sup2",   u"sup3",
        u"acute",  u"micro",  u"para",   u"middot", u"cedil",  u"sup1",   u"ordm",   u"raquo",  u"frac14", u"frac12",
        u"frac34", u"iquest", u"Agrave", u"Aacute", u"Acirc",  u"Atilde", u"Auml",   u"Aring",  u"AElig",  u"Ccedil",
        u"Egrave", u"Eacute", u"Ecirc",  u"Euml",   u"Igrave", u"Iacute", u"Icirc",  u"Iuml",   u"ETH",    u"Ntilde",
        u"Ograve", u"Oacute", u"Ocirc",  u"Otilde", u"Ouml",   u"times",  u"Oslash", u"Ugrave", u"Uacute", u"Ucirc",
        u"Uuml",   u"Yacute", u"THORN",  u"szlig",  u"agrave", u"aacute", u"acirc",  u"atilde", u"auml",   u"aring",
        u"aelig",  u"ccedil", u"egrave", u"eacute", u"ecirc",  u"euml",   u"igrave", u"iacute", u"icirc",  u"iuml",
        u"eth",    u"ntilde", u"ograve", u"oacute", u"ocirc",  u"otilde", u"ouml",   u"divide", u"oslash", u"ugrave",
        u"uacute", u"ucirc",  u"uuml",   u"yacute", u"thorn",  u"yuml"};
    static_assert(std::size(kLatin1) == 96);
    for (size_t i = 0; i < std::size(kLatin1); ++i)
        if (name == QStringView(kLatin1[i]))
            return char32_t(0xA0 + i);
    static const struct {
        const char16_t *name;
        char32_t letter;
    } kOthers[] = {{u"amp", '&'},         {u"lt", '<'},          {u"gt", '>'},          {u"quot", '"'},
                   {u"apos", '\''},       {u"OElig", 0x152},     {u"oelig", 0x153},     {u"Scaron", 0x160},
                   {u"scaron", 0x161},    {u"Yuml", 0x178},      {u"ndash", 0x2013},    {u"mdash", 0x2014},
                   {u"lsquo", 0x2018},    {u"rsquo", 0x2019},    {u"sbquo", 0x201A},    {u"ldquo", 0x201C},
                   {u"rdquo", 0x201D},    {u"bdquo", 0x201E},    {u"hellip", 0x2026},   {u"euro", 0x20AC}};
    for (const auto &n : kOthers)
        if (name == QStringView(n.name))
            return n.letter;
    return 0;
}

} // namespace

QString WordIdentity::plainText(std::string_view wordBytes, files::TextEncoding encoding)
{
    const QString html = files::decode(wordBytes, encoding);
    QString text;
    text.reserve(html.size());
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c == u'<') { // a tag shows nothing
            const qsizetype end = html.indexOf(u'>', i);
            if (end < 0)
                break;
            i = end;
            continue;
        }
        if (c == u'&') {
            const qsizetype end = html.indexOf(u';', i);
            if (end > i + 1 && end - i <= 12) {
                if (const char32_t letter = entity(QStringView(html).mid(i + 1, end - i - 1))) {
                    text += QString::fromUcs4(&letter, 1);
                    i = end;
                    continue;
                }
            }
        }
        text += c;
    }
    // A blank without a break and the soft hyphen read as a blank and as nothing.
    text.replace(QChar(0xA0), u' ');
    text.remove(QChar(0xAD));
    return text.normalized(QString::NormalizationForm_C).simplified();
}

QString WordIdentity::next(std::string_view wordBytes, files::TextEncoding encoding)
{
    const QString text = plainText(wordBytes, encoding);
    const int repeat = ++m_seen[text];
    return repeat == 1 ? text : text + QChar(0x1F) + QString::number(repeat);
}

} // namespace progress
