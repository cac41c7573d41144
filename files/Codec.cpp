// Conversion between the program's 8-bit Windows-1251 text and Unicode, through the library codec.
#include "files/Codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace files {

QString fromCp1251(std::string_view bytes)
{
    QStringDecoder dec("windows-1251");
    return dec(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

std::string toCp1251(const QString &text, bool *lossless)
{
    QStringEncoder enc("windows-1251");
    QByteArray out = enc(text);
    if (lossless)
        *lossless = !enc.hasError();
    // The codec puts SUB (0x1A) where a letter is missing; show it as '?'.
    if (enc.hasError())
        out.replace('\x1a', '?');
    return std::string(out.constData(), size_t(out.size()));
}

std::string toCp1251Html(const QString &text)
{
    QStringEncoder enc("windows-1251");
    QByteArray whole = enc(text);
    if (!enc.hasError())
        return std::string(whole.constData(), size_t(whole.size()));

    std::string out;
    out.reserve(size_t(text.size()) + 16);
    for (qsizetype i = 0; i < text.size();) {
        char32_t cp = text.at(i).unicode();
        qsizetype len = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            len = 2;
        }
        QStringEncoder one("windows-1251");
        QByteArray b = one(QStringView(text).mid(i, len));
        if (one.hasError())
            out += "&#" + std::to_string(uint32_t(cp)) + ";";
        else
            out.append(b.constData(), size_t(b.size()));
        i += len;
    }
    return out;
}

QString decode(std::string_view bytes, TextEncoding enc)
{
    if (enc == TextEncoding::Utf8)
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    return fromCp1251(bytes);
}

std::string encodeHtml(const QString &text, TextEncoding enc)
{
    if (enc == TextEncoding::Utf8) {
        QByteArray b = text.toUtf8();
        return std::string(b.constData(), size_t(b.size()));
    }
    return toCp1251Html(text);
}

bool isValidUtf8(std::string_view s)
{
    const auto *p = reinterpret_cast<const unsigned char *>(s.data());
    size_t n = s.size(), i = 0;
    while (i < n) {
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else
            return false;
        if (i + len > n)
            return false;
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += len;
    }
    return true;
}

} // namespace files
