// Conversion between the program's 8-bit Windows-1251 text and Unicode, through the library codec.
#include "files/Codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QSysInfo>
#include <cstring>
#include <cerrno>
#include <iconv.h>

namespace files {

namespace {

// The C library's converter (glibc's small CP1251 module); the program waiting
// in the tray then has no need of ICU's much larger converter tables.
constexpr const char *kUtf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

// A converter for one text. Opened for each: one kept for later would be
// gone already when the program writes its settings on its way out.
class Converter {
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    bool ok() const { return m_cd != iconv_t(-1); }
    // Converts as far as it can; false with errno set where it stopped.
    bool run(const char **in, size_t *inLeft, char **out, size_t *outLeft)
    {
        return iconv(m_cd, const_cast<char **>(in), inLeft, out, outLeft) != size_t(-1);
    }
    // Back to the initial state, after a letter it could not convert.
    void reset() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t m_cd;
};

// 0x98 is the one byte the code page leaves unassigned; it stands for U+0098
// both ways, so such a byte comes back as it went.
constexpr unsigned char kUnassigned = 0x98;

enum class Missing { Question, Reference };

// Unicode to Windows-1251; a letter the code page cannot hold becomes '?' or
// an HTML numeric reference, and *lossless says whether there was any.
std::string encode(QStringView text, Missing missing, bool *lossless)
{
    bool whole = true;
    std::string out;
    Converter c("CP1251", kUtf16);
    if (!c.ok()) { // no C library converter: the library codec Qt has
        QStringEncoder enc("windows-1251");
        QByteArray b = enc(text);
        whole = !enc.hasError();
        if (!whole)
            b.replace('\x1a', '?');
        if (lossless)
            *lossless = whole;
        return std::string(b.constData(), size_t(b.size()));
    }
    out.resize(size_t(text.size()));
    const char *in = reinterpret_cast<const char *>(text.utf16());
    size_t inLeft = size_t(text.size()) * 2;
    size_t done = 0;
    while (inLeft > 0) {
        char *to = out.data() + done;
        size_t room = out.size() - done;
        const bool finished = c.run(&in, &inLeft, &to, &room);
        done = size_t(to - out.data());
        if (finished)
            break;
        if (errno == E2BIG) { // only after references made the text longer
            out.resize(out.size() + inLeft / 2 + 16);
            continue;
        }
        // A letter the code page has not: a pair of surrogates counts as one.
        const qsizetype at = text.size() - qsizetype(inLeft / 2);
        char32_t cp = text.at(at).unicode();
        size_t units = 1;
        if (QChar::isHighSurrogate(cp) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
            units = 2;
        }
        std::string put;
        if (cp == kUnassigned)
            put = char(kUnassigned);
        else if (missing == Missing::Reference)
            put = "&#" + std::to_string(uint32_t(cp)) + ";";
        else {
            put = "?";
            whole = false;
        }
        out.resize(done);
        out += put;
        done = out.size();
        out.resize(done + inLeft / 2);
        in += units * 2;
        inLeft -= units * 2;
        c.reset();
    }
    out.resize(done);
    if (lossless)
        *lossless = whole;
    return out;
}

} // namespace

QString fromCp1251(std::string_view bytes)
{
    Converter c(kUtf16, "CP1251");
    if (!c.ok()) {
        QStringDecoder dec("windows-1251");
        return dec(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    }
    // Each byte is one UTF-16 unit.
    QString out(qsizetype(bytes.size()), Qt::Uninitialized);
    const char *in = bytes.data();
    size_t inLeft = bytes.size();
    char *to = reinterpret_cast<char *>(out.data());
    size_t room = bytes.size() * 2;
    while (inLeft > 0 && !c.run(&in, &inLeft, &to, &room)) {
        // The unassigned byte, or any the converter refuses, stands for the letter of its number.
        const char16_t u = char16_t(static_cast<unsigned char>(*in));
        std::memcpy(to, &u, 2);
        to += 2;
        room -= 2;
        ++in;
        --inLeft;
        c.reset();
    }
    out.truncate(qsizetype(bytes.size()) - qsizetype(room / 2));
    return out;
}

std::string toCp1251(const QString &text, bool *lossless) { return encode(text, Missing::Question, lossless); }

std::string toCp1251Html(const QString &text) { return encode(text, Missing::Reference, nullptr); }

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
