// How a text value is stored in an INI file: what the format or the code page would lose, as references.
#include "files/IniValue.h"

#include "files/Codec.h"

namespace files {

namespace {

// The code points a stored reference is read back as: the ones the writer
// puts as references.
bool readAsLetter(char32_t n)
{
    switch (n) {
    case 9:
    case 10:
    case 13:
    case 32:
    case 34:
    case 38:
    case 39: return true;
    default: break;
    }
    if (n < 0x80 || n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF))
        return false;
    bool lossless = true;
    toCp1251(QStringView(QChar::fromUcs4(n)).toString(), &lossless);
    return !lossless;
}

// The letter of a reference "&#N;" read back as one, starting at s[i], and
// its length; 0 when there is none there.
char32_t referenceAt(QStringView s, qsizetype i, qsizetype &length)
{
    if (i + 3 >= s.size() || s[i] != u'&' || s[i + 1] != u'#')
        return 0;
    qsizetype j = i + 2;
    uint32_t n = 0;
    int digits = 0;
    for (; j < s.size() && s[j] >= u'0' && s[j] <= u'9' && digits <= 7; ++j, ++digits)
        n = n * 10 + uint32_t(s[j].unicode() - u'0');
    if (digits == 0 || digits > 7 || j >= s.size() || s[j] != u';' || !readAsLetter(n))
        return 0;
    length = j + 1 - i;
    return n;
}

void appendReference(std::string &out, char32_t cp)
{
    out += "&#";
    out += std::to_string(uint32_t(cp));
    out += ';';
}

} // namespace

std::string encodeIniValue(const QString &value)
{
    QStringView v(value);
    if (const qsizetype nul = v.indexOf(QChar(0)); nul >= 0)
        v = v.first(nul);
    // What the format would lose becomes a reference here; the code page's
    // own conversion then writes every letter it lacks as one too.
    QString text;
    text.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        qsizetype refLength = 0;
        if (c.isHighSurrogate() && i + 1 < v.size() && v[i + 1].isLowSurrogate()) {
            text += c;
            text += v[++i];
        } else if (c.isSurrogate()) {
            text += u'?'; // half a letter: nothing to keep
        } else if (c == u'\r' || c == u'\n' || (c == u'&' && referenceAt(v, i, refLength))) {
            text += QStringLiteral("&#") + QString::number(c.unicode()) + u';';
        } else {
            text += c;
        }
    }
    std::string out = toCp1251Html(text);
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    if (!out.empty() && isBlank(out.back())) {
        const char c = out.back();
        out.pop_back();
        appendReference(out, char32_t(uint8_t(c)));
    }
    if (!out.empty() && (isBlank(out.front()) || (out.size() >= 2 && (out.front() == '"' || out.front() == '\'') &&
                                                  out.back() == out.front()))) {
        std::string head;
        appendReference(head, char32_t(uint8_t(out.front())));
        out.replace(0, 1, head);
    }
    return out;
}

QString decodeIniValue(std::string_view stored)
{
    QString s = fromCp1251(stored);
    if (stored.find("&#") == std::string_view::npos)
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        qsizetype length = 0;
        if (const char32_t cp = referenceAt(s, i, length)) {
            out += QString::fromUcs4(&cp, 1);
            i += length;
        } else {
            out += s[i];
            ++i;
        }
    }
    return out;
}

} // namespace files
